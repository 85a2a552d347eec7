#pragma once

#include "checks/HelpTopics.h"

#include "checks/LinkWindow.h"

class QLabel;
class QPlainTextEdit;

namespace velmora {

// The help window: a topic's title and body, and the link to the whole guide as a PDF in the
// program folder. Every screen opens it with openGuida and its own topic.
class TfrmGuida final : public LinkWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmGuida)
public:
    explicit TfrmGuida(QWidget *owner = nullptr);

    // The title into lblTitolo, the body (paragraphs joined by CR LF CR LF) into txtGuida.
    void setTopic(const QString &title, const QString &body);
    QString body() const { return m_body; }

protected:
    void showEvent(QShowEvent *event) override;
    // Guida.pdf of the program folder.
    void openLink() override;

private:
    QLabel *m_lblTitolo;
    QPlainTextEdit *m_txtGuida;
    QString m_body;
};

// Opens a fresh help window over `owner` with the topic's title and body.
void openGuida(QWidget *owner, help::HelpTopic topic);

// The printed guide in the program folder.
inline constexpr char kGuidePdf[] = "Guida.pdf";

} // namespace velmora
