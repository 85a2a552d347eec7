/*
 * Shows one help topic in a read-only text box and hands the PDF guide to the shell. openGuida
 * passes OpenModal a callback that loads the topic's title and body through setTopic. The link and
 * the closing button come from LinkWindow, whose click handler calls openLink here.
 */
#include "checks/Guida.h"

#include "kit/Look.h"
#include "kit/Routing.h"
#include "kit/Shell.h"
#include "records/ProgramFolder.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace velmora {
namespace {
constexpr QSize kClientArea(670, 572);
} // namespace

TfrmGuida::TfrmGuida(QWidget *owner)
    : LinkWindow({.objectName = "TfrmGuida",
                  .caption = QStringLiteral(" Guida all'utilizzo del software"),
                  .size = kClientArea,
                  .linkText = QStringLiteral("Visualizza guida in formato PDF"),
                  .linkPictureName = "imgPDF",
                  .linkPicture = QStringLiteral("pdf.svg"),
                  .linkBox = {14, 522, 400, 32},
                  .linkPoints = 14,
                  .closeBox = {546, 520, 110, 36}},
                 owner)
{
    look::pictureLabel(this, QStringLiteral("imgLogo"), QStringLiteral("banner_guida.svg"), QRect(10, 10, 650, 64));

    m_lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    m_lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    m_lblTitolo->setGeometry(14, 84, 642, 30);
    m_lblTitolo->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    QPalette crimson = m_lblTitolo->palette();
    crimson.setColor(QPalette::WindowText, look::kCrimson);
    m_lblTitolo->setPalette(crimson);

    m_txtGuida = new QPlainTextEdit(this);
    m_txtGuida->setObjectName(QStringLiteral("txtGuida"));
    m_txtGuida->setGeometry(14, 120, 642, 390);
    m_txtGuida->setReadOnly(true);
    m_txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_txtGuida->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtGuida->setFont(look::verdana(12, true));
}

void TfrmGuida::setTopic(const QString &title, const QString &body)
{
    m_lblTitolo->setText(title);
    // The body is kept with its CR LF pairs for body(), while the text box gets a converted copy;
    // the two strings therefore differ whenever there is more than one paragraph.
    m_body = body;
    // The text box takes a lone CR as a line break of its own: the paragraphs are shown with
    // the one empty line the CR LF CR LF between them stands for.
    QString shown = body;
    // "A", CR LF CR LF, "B" becomes "A", LF LF, "B", which shows as two paragraphs with one empty
    // line between them.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_txtGuida->setPlainText(shown);
    m_txtGuida->verticalScrollBar()->setValue(0);
}

void TfrmGuida::showEvent(QShowEvent *event)
{
    LinkWindow::showEvent(event);
    // Showing the window puts the text back at its top, whatever position it had before, and the
    // focus set next lets the keyboard scroll the text instead of acting on a button.
    m_txtGuida->verticalScrollBar()->setValue(0);
    m_txtGuida->setFocus(Qt::OtherFocusReason);
}

void TfrmGuida::openLink()
{
    // Quoted, so that a program folder whose path holds blanks stays one document.
    const QString path = QDir::toNativeSeparators(ArchivePath(QString::fromLatin1(kGuidePdf)));
    Shell::OpenDocument(QLatin1Char('"') + path + QLatin1Char('"'));
}

void openGuida(QWidget *owner, help::HelpTopic topic)
{
    // The topic is captured by value, so the callback does not depend on this function's
    // parameter. Title and body are fetched by separate calls, each of which reads and parses the
    // topic's resource again.
    OpenModal<TfrmGuida>(
        owner, [topic](TfrmGuida &window) { window.setTopic(help::helpTitle(topic), help::helpBody(topic)); });
}

} // namespace velmora
