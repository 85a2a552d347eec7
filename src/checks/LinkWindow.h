#pragma once

#include <QDialog>
#include <QFont>

namespace velmora {

class LinkLabel;

struct LinkWindowParams
{
    const char *objectName;
    QString caption;
    QSize size;
    QString linkText;
    const char *linkPictureName; // the picture beside the link, which acts as the link too
    QString linkPicture;
    QRect linkBox; // the picture is a square of the box's height at its left, the text follows
    int linkPoints;
    QRect closeBox;         // btnChiudi
    bool overOwner = false; // centred over the opening window instead of on the screen
};

// The shape the help, information and splash windows share: a fixed dialog with one link (a
// picture and an underlined text, lnkWeb) handed to the shell, and "Chiudi".
class LinkWindow : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkWindow)
public:
    // The link turns dark blue again, then the window's document goes to the shell.
    void lnkWebClick();
    void btnChiudiClick();

protected:
    LinkWindow(const LinkWindowParams &params, QWidget *owner);
    void showEvent(QShowEvent *event) override;
    virtual void openLink() = 0;

private:
    LinkLabel *m_lnkWeb;
    bool m_overOwner;
};

} // namespace velmora
