/*
 * Two edits whose button acts on their text: one opens it as a web or e-mail address, the other
 * replaces it with a folder chosen in a dialog. A click arrives as the base edit's ButtonClick
 * signal, and both react to index 0 only. For an address, TargetUrl turns the text into a checked
 * URL, which OpenAddress hands to OpenUrl; if there is none it shows a warning. The address type
 * in the input properties decides both the picture and the accepted schemes.
 */
#include "ui/Norvik_cxWebEdit.h"

#include "ui/Norvik_MsgDlg.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QPainter>
#include <QRegularExpression>

namespace {

// The pictures of the button: a small globe, an envelope, a folder.
QIcon drawnIcon(TWebEditType aType)
{
    // The envelope is two pixels wider because its outline runs from x 0.5 to 14.5; the half
    // coordinates centre the pen on a pixel.
    QPixmap pixmap(aType == wtEmail ? 15 : 13, 13);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1f, 0x5f, 0xa8), 1));
    if (aType == wtWeb) {
        p.drawEllipse(QRectF(1, 1, 11, 11));
        p.drawLine(QPointF(1, 6.5), QPointF(12, 6.5));
        p.drawEllipse(QRectF(4, 1, 5, 11));
    } else {
        p.drawRect(QRectF(0.5, 2.5, 14, 9));
        p.drawLine(QPointF(0.5, 2.5), QPointF(7.5, 8));
        p.drawLine(QPointF(14.5, 2.5), QPointF(7.5, 8));
    }
    return QIcon(pixmap);
}

QIcon folderIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x9a, 0x74, 0x1c));
    p.setBrush(QColor(0xf2, 0xc9, 0x4c));
    p.drawRect(1, 5, 14, 9);
    p.drawRect(1, 3, 6, 2);
    return QIcon(pixmap);
}

// "scheme:" at the start, where what follows the colon is no port number.
QString schemeOf(const QString &aText)
{
    // A digit after the colon marks a port: "localhost:8080" has no scheme, so TargetUrl puts one
    // in front, while "HTTP:" followed by a slash gives "http". Lower case lets TargetUrl compare
    // the names directly.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
    const QRegularExpressionMatch match = scheme.match(aText);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

} // namespace

TWebEditInputProperties::TWebEditInputProperties(TNorvik_cxWebEdit *aOwner) : TInputPropertiesEx(aOwner)
{
    // SetWebEditType returns early for the type already set, so the first picture has to be drawn
    // here.
    UpdateWebEditType();
}

void TWebEditInputProperties::SetWebEditType(TWebEditType aValue)
{
    if (aValue == m_type)
        return;
    m_type = aValue;
    UpdateWebEditType();
}

void TWebEditInputProperties::UpdateWebEditType()
{
    static_cast<TNorvik_cxWebEdit *>(Owner)->SetButtonIcon(0, drawnIcon(m_type));
}

TNorvik_cxWebEdit::TNorvik_cxWebEdit(QWidget *aParent)
    : TNorvik_cxButtonEdit(aParent), OpenUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); }),
      m_inputEx(new TWebEditInputProperties(this))
{
    connect(this, &TNorvik_cxButtonEdit::ButtonClick, this, &TNorvik_cxWebEdit::OpenAddress);
}

QUrl TNorvik_cxWebEdit::TargetUrl() const
{
    const QString address = text().trimmed();
    if (address.isEmpty())
        return {};
    const QString scheme = schemeOf(address);
    QString full;
    if (m_inputEx->WebEditType() == wtEmail) {
        // In e-mail mode a typed web address is refused, though web mode does accept mailto.
        if (!scheme.isEmpty() && scheme != u"mailto")
            return {};
        full = scheme.isEmpty() ? QStringLiteral("mailto:") + address : address;
    } else {
        if (!scheme.isEmpty() && scheme != u"http" && scheme != u"https" && scheme != u"mailto")
            return {};
        full = scheme.isEmpty() ? QStringLiteral("http://") + address : address;
    }
    // Strict parsing rejects malformed text instead of repairing it, so OpenAddress warns about it
    // as it does about a refused scheme.
    QUrl url(full, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

void TNorvik_cxWebEdit::OpenAddress(int aButton)
{
    if (aButton != 0 || text().trimmed().isEmpty())
        return;
    const QUrl url = TargetUrl();
    if (!url.isValid()) {
        TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Uyarı"),
                   QStringLiteral("Yalnızca http, https ve mailto adresleri açılabilir: %1").arg(text().trimmed()),
                   this, dtOk);
        return;
    }
    if (OpenUrl)
        OpenUrl(url);
}

TNorvik_cxFolderEdit::TNorvik_cxFolderEdit(QWidget *aParent)
    : TNorvik_cxButtonEdit(aParent), m_inputEx(new TFolderEditInputProperties(this))
{
    SetButtonIcon(0, folderIcon());
    connect(this, &TNorvik_cxButtonEdit::ButtonClick, this, [this](int aButton) {
        if (aButton == 0)
            ChooseFolder();
    });
}

void TNorvik_cxFolderEdit::ChooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, m_inputEx->Title, text());
    // A cancelled dialog returns an empty path; the typed text then stays.
    if (folder.isEmpty())
        return;
    setText(folder);
    InputProperties()->Editing();
}
