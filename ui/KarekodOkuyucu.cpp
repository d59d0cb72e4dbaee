#include "ui/KarekodOkuyucu.h"

#include "common/ToolsGS1.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>

namespace kalmora::ui {

TKarekodOkuyucu::TKarekodOkuyucu(QLineEdit *aEdit, bool aBarkoduYaz, int aOkumaTipi)
    : QObject(aEdit), FEdit(aEdit), FBarkoduYaz(aBarkoduYaz), FOkumaTipi(aOkumaTipi)
{
    aEdit->installEventFilter(this);
}

TKarekodOkuyucu *TKarekodOkuyucu::Bagla(QLineEdit *aEdit, bool aBarkoduYaz, int aOkumaTipi)
{
    return new TKarekodOkuyucu(aEdit, aBarkoduYaz, aOkumaTipi); // owned by the edit
}

bool TKarekodOkuyucu::Okuyucusu(const QWidget *aWidget)
{
    return aWidget && aWidget->findChild<TKarekodOkuyucu *>(QString(), Qt::FindDirectChildrenOnly);
}

namespace {

// The letters as a field that changes their case shows them.
QString HarfleriBuyut(const QString &aText)
{
    QString t = Tools::MakeKarekodUpperCase(aText);
    t.replace(QChar(u'İ'), QChar(u'I'));
    return t;
}

} // namespace

bool TKarekodOkuyucu::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == FEdit && aEvent->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(aEvent);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            enter();
        else if (!key->text().isEmpty() && key->text().at(0).unicode() > 16) {
            // What the edit held before the reader saw a key (the first digit
            // that a grid puts into the cell it opens) begins the code.
            if (FTampon.isEmpty() && !FEdit->hasSelectedText() && FEdit->cursorPosition() == FEdit->text().size())
                FTampon = FEdit->text();
            FTampon += key->text();
        }
    } else if (aWatched == FEdit && aEvent->type() == QEvent::FocusOut) {
        FTampon.clear(); // keys typed elsewhere never join the next code
    }
    return QObject::eventFilter(aWatched, aEvent);
}

void TKarekodOkuyucu::enter()
{
    QString metin = FTampon;
    FTampon.clear();
    // The buffer holds what the edit drops (the group separator); it stands
    // for the edit only while it is the edit's text plus such characters.
    // Typed or pasted input, edited with the cursor, is read from the edit.
    QString yazilabilir;
    for (const QChar c : metin) {
        if (c.isPrint())
            yazilabilir += c;
    }
    if (metin.trimmed().size() <= 1 || HarfleriBuyut(yazilabilir.trimmed()) != HarfleriBuyut(FEdit->text().trimmed()))
        metin = FEdit->text();
    const TKarekod kod = TKarekod::Tampondan(metin, FOkumaTipi);
    if (kod.IsEmpty())
        return;
    if (FBarkoduYaz && !kod.Barkod.isEmpty())
        FEdit->setText(kod.Barkod);
    emit Okundu(kod);
}

TKarekodHucreDelegate::TKarekodHucreDelegate(QObject *aParent, int aOkumaTipi)
    : TGridItemDelegate(aParent), FOkumaTipi(aOkumaTipi)
{
}

QWidget *TKarekodHucreDelegate::createEditor(QWidget *aParent, const QStyleOptionViewItem &aOption,
                                             const QModelIndex &aIndex) const
{
    QWidget *editor = TGridItemDelegate::createEditor(aParent, aOption, aIndex);
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        TKarekodOkuyucu *okuyucu = TKarekodOkuyucu::Bagla(edit, true, FOkumaTipi);
        const QPersistentModelIndex index(aIndex);
        connect(okuyucu, &TKarekodOkuyucu::Okundu, this,
                [this, index](const TKarekod &aKod) { emit Okundu(index, aKod); });
    }
    return editor;
}

} // namespace kalmora::ui
