/*
 * Builds and runs a modal message box whose icon, buttons and first focus follow from the dialog
 * type. ShowMsgDlg fills a TNorvik_MsgDlg, Execute turns it into a TNorvik_MsgForm on the stack
 * and blocks in exec, and the clicked button's result comes back through done. The form measures
 * its text and captions first and then places everything by hand at a fixed size. Button names
 * such as "Yes" tie the parts together: they select table rows, match given captions and serve as
 * object names for later lookup.
 */
#include "ui/Norvik_MsgDlg.h"

#include "common/widgets/WidgetInteraction.h"
#include "common/widgets/ToolsWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <vector>

namespace {

struct ButtonDef {
    const char *name;
    TMsgDlgBtn button;
    QString caption() const { return DefaultButtonCaption(button); }
    // Help opens the dialog's help topic and answers nothing.
    int result() const { return button == mbHelp ? 0 : ModalResultOf(button); }
};

// Every button a dialog can show, in the order a row shows them.
const std::vector<ButtonDef> &buttonTable()
{
    // This order also decides the layout: dtRetryCancel shows Cancel before Retry, because
    // kindOf's lists are only tested for membership.
    static const std::vector<ButtonDef> table = {
        {"Yes", mbYes},         {"No", mbNo},           {"OK", mbOK},      {"Cancel", mbCancel},
        {"Abort", mbAbort},     {"Retry", mbRetry},     {"Ignore", mbIgnore}, {"All", mbAll},
        {"NoToAll", mbNoToAll}, {"YesToAll", mbYesToAll}, {"Help", mbHelp},
    };
    return table;
}

struct KindDef {
    const char *title;
    QStyle::StandardPixmap icon;
    QStringList buttons;
    const char *focused;
};

// Supplies what a dialog type implies. The focused name must be one of the listed buttons, or no
// button gets the initial focus. SP_CustomBase marks a type without an icon.
KindDef kindOf(TDialogType kind)
{
    using L = QStringList;
    switch (kind) {
    case dtAbortyRetryIgnore:
        return {"Hata", QStyle::SP_MessageBoxQuestion, L{"Abort", "Retry", "Ignore"}, "Ignore"};
    case dtOk:
        return {"Bilgi", QStyle::SP_MessageBoxInformation, L{"OK"}, "OK"};
    case dtOkCancel:
        return {"Onay", QStyle::SP_MessageBoxQuestion, L{"OK", "Cancel"}, "Cancel"};
    case dtRetryCancel:
        return {"Hata", QStyle::SP_MessageBoxCritical, L{"Cancel", "Retry"}, "Cancel"};
    case dtYesNo:
        return {"Onay", QStyle::SP_MessageBoxQuestion, L{"Yes", "No"}, "No"};
    case dtYesNoCancel:
        return {"Onay", QStyle::SP_MessageBoxQuestion, L{"Yes", "No", "Cancel"}, "Cancel"};
    case dtYesNoAll:
        return {"Onay", QStyle::SP_MessageBoxQuestion, L{"NoToAll", "YesToAll"}, "NoToAll"};
    case dtYesNoYesAll:
        return {"Onay", QStyle::SP_MessageBoxQuestion, L{"Yes", "No", "YesToAll"}, "Yes"};
    case dtNone:
        break;
    }
    return {"", QStyle::SP_CustomBase, {}, ""};
}

// "Yes=Kaydet" lines: the caption given for a button name, if any.
QString givenCaption(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // For "Yes=Kaydet" the sign is at 3, so the name is "Yes" and the caption "Kaydet". A line
        // without the sign (-1) or without a name (0) is passed over, and the first match wins.
        if (eq > 0 && line.left(eq) == name)
            return line.mid(eq + 1);
    }
    return {};
}

QString withoutAccelerators(QString caption)
{
    caption.remove(u'&');
    return caption;
}

} // namespace

TNorvik_MsgForm::TNorvik_MsgForm(const QString &aTitle, const QString &aText, TDialogType aDialogType,
                                 const QStringList &aBtnCap, bool aCaptionsGiven)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    QFont font = QApplication::font("QMessageBox");
    font.setFamily(QStringLiteral("Tahoma"));
    setFont(font);
    setWindowTitle(aTitle);

    // Dialog units from the average letter size, as the layout rules are given in them.
    const QFontMetrics fm(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The string holds 52 letters; the lower bound of 1 keeps the widths from collapsing to zero.
    const int avgWidth = qMax(1, fm.horizontalAdvance(letters) / 52);
    const int avgHeight = fm.height();
    // Four horizontal units make one average letter width and eight vertical units one line
    // height. Multiplying first keeps precision: with a letter width of 6, dx(10) is 60 / 4 = 15,
    // whereas dividing first would give 10.
    auto dx = [avgWidth](int units) { return units * avgWidth / 4; };
    auto dy = [avgHeight](int units) { return units * avgHeight / 8; };
    const int hMargin = dx(8), vMargin = dy(8), hSpacing = dx(10), vSpacing = dy(10);
    const int buttonSpacing = dx(4), buttonHeight = qMax(dy(14), fm.height() + 8);

    const KindDef kind = kindOf(aDialogType);
    // The common width starts at 50 units and grows to the longest default caption among this
    // type's buttons. It is used only when no captions were given.
    int buttonWidth = dx(50);
    for (const ButtonDef &def : buttonTable())
        if (kind.buttons.contains(QLatin1String(def.name)))
            buttonWidth = qMax(buttonWidth, fm.horizontalAdvance(withoutAccelerators(def.caption())) + 8);

    // The text wrapped to half the screen's width.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The zero height does not limit the result: boundingRect grows downwards as far as the
    // wrapped text needs.
    const QRect textRect =
        fm.boundingRect(QRect(0, 0, screenRect.width() / 2, 0), Qt::TextWordWrap | Qt::AlignLeft, aText);
    const bool hasIcon = kind.icon != QStyle::SP_CustomBase;
    const int textLeft = hasIcon ? 32 + hSpacing : 0;
    // A one-line text still reserves the icon's 32 pixels, so the buttons stay below the picture.
    const int textHeight = hasIcon ? qMax(32, textRect.height()) : textRect.height();
    const int textBlockWidth = textLeft + textRect.width();

    // The buttons and their widths.
    struct RowButton {
        QPushButton *button;
        int width;
    };
    std::vector<RowButton> row;
    for (const ButtonDef &def : buttonTable()) {
        const QString name = QLatin1String(def.name);
        if (!kind.buttons.contains(name))
            continue;
        const QString given = givenCaption(aBtnCap, name);
        // An empty given caption, as from "Yes=", falls back to the default one.
        const QString caption = given.isEmpty() ? def.caption() : given;
        auto *button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(true);   // Enter presses the focused button
        const int result = def.result();
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        // With given captions each button is sized to its own text: a caption 40 pixels wide makes
        // a button of 64.
        const int width = aCaptionsGiven ? fm.horizontalAdvance(withoutAccelerators(caption)) + 8 + 16 : buttonWidth;
        row.push_back({button, width});
        m_buttons.append(button);
    }
    int rowWidth = 0;
    for (const RowButton &b : row)
        rowWidth += b.width;
    // Gaps lie only between buttons: three of 75 with a spacing of 6 take 225 + 12 = 237. The test
    // keeps an empty row from subtracting a gap.
    if (!row.empty())
        rowWidth += buttonSpacing * int(row.size() - 1);

    // A short message keeps its title whole.
    const int clientWidth = qMax(qMax(textBlockWidth, rowWidth) + 2 * hMargin, Tools::TitleWidth(aTitle));
    const int clientHeight = textHeight + vSpacing + buttonHeight + 2 * vMargin;
    setFixedSize(clientWidth, clientHeight);

    if (hasIcon) {
        auto *icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("Image"));
        icon->setPixmap(style()->standardIcon(kind.icon).pixmap(32, 32));
        icon->setGeometry(hMargin, vMargin, 32, 32);
    }
    Message = new QLabel(aText, this);
    Message->setObjectName(QStringLiteral("Message"));
    Message->setWordWrap(true);
    Message->setAttribute(Qt::WA_TranslucentBackground);
    Message->setAlignment(layoutDirection() == Qt::RightToLeft ? Qt::AlignRight | Qt::AlignTop
                                                                 : Qt::AlignLeft | Qt::AlignTop);
    Message->setGeometry(hMargin + textLeft, vMargin, textRect.width() + 1, textRect.height());

    int x = (clientWidth - rowWidth) / 2;
    const int y = vMargin + textHeight + vSpacing;
    for (const RowButton &b : row) {
        b.button->setGeometry(x, y, b.width, buttonHeight);
        x += b.width + buttonSpacing;
    }

    // Returns nullptr for a button this type does not have, which lets the choices below fall
    // through to the next candidate.
    auto find = [this](const char *name) -> QPushButton * {
        for (QPushButton *b : m_buttons)
            if (b->objectName() == QLatin1String(name))
                return b;
        return nullptr;
    };
    if (QPushButton *b = find("OK") ? find("OK") : find("Yes") ? find("Yes") : find("Retry"))
        b->setDefault(true);
    // Escape takes the most negative answer present. Abort/Retry/Ignore and NoToAll/YesToAll have
    // none of the three, so the pointer stays null and Escape is swallowed.
    m_escapeButton = find("Cancel") ? find("Cancel") : find("No") ? find("No") : find("OK");
    // Focus outranks the default button for Enter, since the buttons are autoDefault: in a Yes/No
    // dialog Yes is the default, but No has the focus and is what Enter presses.
    if (QPushButton *focused = find(kind.focused))
        focused->setFocus();

    // The dialog has no parent to be placed over, so it is centred on the primary screen's free
    // area. This relies on the fixed size set above.
    move(screenRect.center() - rect().center());
}

QString TNorvik_MsgForm::ClipboardText() const
{
    const QString dashes(27, u'-');
    QString buttons;
    for (const QPushButton *b : m_buttons)
        buttons += withoutAccelerators(b->text()) + QStringLiteral("   ");
    const QString crlf = QStringLiteral("\r\n");
    return dashes + crlf + windowTitle() + crlf + dashes + crlf + Message->text() + crlf + dashes + crlf + buttons +
           crlf + dashes + crlf;
}

// Ctrl+C copies the whole dialog as text. Escape is handled here because QDialog would reject the
// dialog, while this code clicks a real button and so returns that button's result.
void TNorvik_MsgForm::keyPressEvent(QKeyEvent *aEvent)
{
    if (aEvent->key() == Qt::Key_C && aEvent->modifiers() == Qt::ControlModifier) {
        QApplication::beep();
        QApplication::clipboard()->setText(ClipboardText());
        return;
    }
    if (aEvent->key() == Qt::Key_Escape && aEvent->modifiers() == Qt::NoModifier) {
        if (m_escapeButton)
            m_escapeButton->click();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

QString TNorvik_MsgDlg::DefaultTitle(TDialogType aDialogType)
{
    return QString::fromUtf8(kindOf(aDialogType).title);
}

int TNorvik_MsgDlg::Execute(const QStringList *aBtnCap)
{
    // A dialog without a type shows no window and answers 0.
    if (DialogType == dtNone) {
        Result = 0;
        return Result;
    }
    const QString title = Caption.isEmpty() ? DefaultTitle(DialogType) : Caption;
    // The last argument is the pointer's truth value, so even an empty caption list switches the
    // form to individual button widths.
    TNorvik_MsgForm form(title, Message.join(u'\n'), DialogType, aBtnCap ? *aBtnCap : QStringList(), aBtnCap);
    Result = form.exec();
    return Result;
}

int TNorvik_MsgDlg::ShowMsgDlg(const QString &aCaption, const QString &aMessage, QWidget *aFocusControl,
                               TDialogType aDialogType, TButtons aDefaultButton, const QStringList *aButtonCaptions)
{
    // The control may be destroyed while the dialog's event loop runs; QPointer then turns null
    // and the focus step is skipped.
    const QPointer<QWidget> focus(aFocusControl);
    TNorvik_MsgDlg dialog;
    dialog.Caption = aCaption;
    dialog.DialogType = aDialogType;
    dialog.Message = QStringList{aMessage};
    dialog.DefaultButton = aDefaultButton;
    const int result = dialog.Execute(aButtonCaptions);
    if (focus)
        Tools::isCanSetFocus(focus);
    return result;
}
