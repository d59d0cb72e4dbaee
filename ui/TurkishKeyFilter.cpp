/*
 * Rewrites typed text on its way into a form's controls. The filter sits on the application, so it
 * sees each event before its target does; it keeps those aimed at its form and asks
 * ConvertTypedText what the text becomes there. When the text changes, the original event is
 * swallowed and a copy with the new text is sent to the same widget. That copy passes the filter
 * again, so the conversion must leave its own output unchanged, or the sending would not end.
 */
#include "ui/TurkishKeyFilter.h"

#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "ui/KarekodOkuyucu.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxWebEdit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

QString TurkUpperCase(const QString &aText)
{
    return Tools::MakeTurkLettersUpperCase(aText);
}

QString TurkLowerCase(const QString &aText)
{
    QString result = aText;
    for (QChar &c : result) {
        const char16_t u = c.unicode();
        if (u == u'I')
            c = QChar(u'ı');
        else if (u == u'İ')
            c = QChar(u'i');
        else if (u >= u'A' && u <= u'Z')
            c = QChar(u - u'A' + u'a');
        else if (u == u'Ç')
            c = QChar(u'ç');
        else if (u == u'Ğ')
            c = QChar(u'ğ');
        else if (u == u'Ö')
            c = QChar(u'ö');
        else if (u == u'Ş')
            c = QChar(u'ş');
        else if (u == u'Ü')
            c = QChar(u'ü');
    }
    return result;
}

namespace {

// The own control the focused widget belongs to (itself or an ancestor).
TInputControl *ownControlOf(const QWidget *aWidget)
{
    for (const QWidget *w = aWidget; w; w = w->parentWidget()) {
        if (auto *control = dynamic_cast<TInputControl *>(const_cast<QWidget *>(w)))
            return control;
        // Stops at the window, so that a control around a separate window is not taken for the
        // owner.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

TTurkishKeyFilter::TTurkishKeyFilter(QWidget *aForm) : QObject(aForm), m_form(aForm)
{
    qApp->installEventFilter(this);
}

TTurkishKeyFilter::~TTurkishKeyFilter()
{
    qApp->removeEventFilter(this);
}

const QStringList &TTurkishKeyFilter::WebPageWindows()
{
    static const QStringList names = {QStringLiteral("TFReceteAktarim"), QStringLiteral("TFSGKAktarim"),
                                      QStringLiteral("TFIsBankasiAktarim"), QStringLiteral("TFTibbiMalzemeGiris"),
                                      QStringLiteral("TFSencardAktarimlari")};
    return names;
}

QString TTurkishKeyFilter::ConvertTypedText(const QWidget *aControl, const QString &aText, bool aShift)
{
    TInputControl *control = ownControlOf(aControl);
    const QWidget *editor = control ? control->InputWidget() : aControl;
    // Own text edits tell a password by their properties, plain lines by their echo mode; the
    // second test is skipped once the control is known to be a text edit.
    if (auto *text = dynamic_cast<TNorvik_cxTextEdit *>(control)) {
        if (text->InputProperties()->PasswordInput())
            return aText;
    } else if (auto *line = qobject_cast<const QLineEdit *>(aControl); line && line->echoMode() != QLineEdit::Normal) {
        return aText;
    }
    if (qobject_cast<const TNorvik_cxCurrencyEdit *>(editor) || qobject_cast<const TNorvik_cxWebEdit *>(editor))
        return aText;
    // A plain line that takes an address (its hints say so) keeps it as typed too.
    if (aControl && aControl->inputMethodHints().testFlag(Qt::ImhUrlCharactersOnly))
        return aText;
    // A scanned pack's serial is told by its letters' case.
    if (kalmora::ui::TKarekodOkuyucu::Okuyucusu(aControl) || kalmora::ui::TKarekodOkuyucu::Okuyucusu(editor))
        return aText;
    if (auto *button = qobject_cast<const TNorvik_cxButtonEdit *>(editor); button && !button->IgnoreAutoCharCase()) {
        QString result = aText;
        result.replace(u'.', Tools::DecimalSeparator());
        return result;
    }
    // Goes to upper case first even with Shift, so both ways start from the same letters: "i"
    // becomes "İ", then "i" again with Shift.
    const QString upper = TurkUpperCase(aText);
    return aShift ? TurkLowerCase(upper) : upper;
}

bool TTurkishKeyFilter::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    const QEvent::Type type = aEvent->type();
    if ((type != QEvent::KeyPress && type != QEvent::InputMethod) || !aWatched->isWidgetType() || !m_form)
        return false;
    auto *widget = static_cast<QWidget *>(aWatched);
    // isAncestorOf is true only within one window, so a dialog opened over the form is left alone,
    // even as its child.
    if (widget != m_form && !m_form->isAncestorOf(widget))
        return false;
    if (WebPageWindows().contains(QLatin1String(m_form->metaObject()->className())) ||
        WebPageWindows().contains(QLatin1String(widget->window()->metaObject()->className())))
        return false;

    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(aEvent);
        // Keys without text (arrows, function keys) and control characters (Enter, Backspace) pass
        // as they are.
        if (key->text().isEmpty() || key->text().at(0).category() == QChar::Other_Control)
            return false;
        const QString converted =
            ConvertTypedText(widget, key->text(), key->modifiers().testFlag(Qt::ShiftModifier));
        if (converted == key->text())
            return false;
        QKeyEvent replaced(key->type(), key->key(), key->modifiers(), converted, key->isAutoRepeat(),
                           ushort(key->count()));
        QCoreApplication::sendEvent(widget, &replaced);
        // The sender looks at the original event, so it gets the answer the copy got.
        key->setAccepted(replaced.isAccepted());
        return true;
    }

    auto *im = static_cast<QInputMethodEvent *>(aEvent);
    // Text still being composed is left alone; only a commit is converted.
    if (im->commitString().isEmpty())
        return false;
    // An input method event carries no modifiers, so the keyboard is asked for Shift.
    const bool shift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    const QString converted = ConvertTypedText(widget, im->commitString(), shift);
    if (converted == im->commitString())
        return false;
    // The preedit text, attributes and replacement range are carried over, so that the commit
    // replaces the same characters.
    QInputMethodEvent replaced(im->preeditString(), im->attributes());
    replaced.setCommitString(converted, im->replacementStart(), im->replacementLength());
    QCoreApplication::sendEvent(widget, &replaced);
    return true;
}
