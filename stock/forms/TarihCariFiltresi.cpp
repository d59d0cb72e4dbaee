/*
 * Builds the filter row and wires it for whichever window asks, keeping no state of its own: the
 * edits travel in a TKontroller. Olustur comes first, Baslat then fills and connects the edits it
 * returned, and from there aDegisti is the signal to read the dates and SeciliCari again.
 * DuzenlemeDugmeleriniGizle stands apart and touches only the form's tool bar.
 */
#include "stock/forms/TarihCariFiltresi.h"

#include "common/ApplicationConsts.h"
#include "data/Cari.h"
#include "ui/FRepoEntityForm.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QLabel>

namespace TarihCariFiltresi {

// The edits and labels are children of aParent, which deletes them; the returned pointers own
// nothing and are valid only as long as it lives.
TKontroller Olustur(QWidget *aParent, QGridLayout *aLayout)
{
    TKontroller k;
    k.BasTarih = new TNorvik_cxDateEdit(aParent);
    k.BasTarih->setObjectName(QStringLiteral("dedBasTarih"));
    k.BitTarih = new TNorvik_cxDateEdit(aParent);
    k.BitTarih->setObjectName(QStringLiteral("dedBitTarih"));
    k.Cari = new TNorvik_cxSearchButtonEdit(aParent);
    k.Cari->setObjectName(QStringLiteral("sbeCari"));
    aLayout->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), aParent), 0, 0);
    aLayout->addWidget(k.BasTarih, 0, 1);
    aLayout->addWidget(k.BitTarih, 0, 2);
    aLayout->addWidget(new QLabel(QStringLiteral("Cari Ünvanı"), aParent), 0, 3);
    aLayout->addWidget(k.Cari, 0, 4);
    aLayout->setColumnStretch(4, 1);
    return k;
}

void Baslat(const TKontroller &aKontroller, kalmora::orm::ObjectManager &aManager, QObject *aContext,
            const std::function<void()> &aDegisti)
{
    // Read once, so both dates come from the same day even around midnight: on 15 March 2024 the
    // period is 1 January 2024 to 15 March 2024.
    const QDate bugun = QDate::currentDate();
    aKontroller.BasTarih->SetDate(QDate(bugun.year(), 1, 1));
    aKontroller.BitTarih->SetDate(bugun);
    aKontroller.Cari->SetProvider(TCariSearchButtonProvider::KendiServisiyle(aManager, chtDepolar));
    // editingFinished comes on Enter or on leaving the edit, not at each key. When aContext is
    // destroyed these connections end, so aDegisti is not called for a window that is gone.
    QObject::connect(aKontroller.BasTarih, &QLineEdit::editingFinished, aContext, aDegisti);
    QObject::connect(aKontroller.BitTarih, &QLineEdit::editingFinished, aContext, aDegisti);
    QObject::connect(aKontroller.Cari, &TNorvik_cxSearchButtonEdit::Changed, aContext, aDegisti);
    // Half-typed text is passed over: "Ab" calls nothing, clearing it calls aDegisti. The lambda
    // holds a copy of the function because it outlives this call.
    QObject::connect(aKontroller.Cari, &QComboBox::editTextChanged, aContext, [aDegisti](const QString &aText) {
        if (aText.isEmpty())
            aDegisti();
    });
}

// The text decides first, so an emptied edit means no account whatever its current item is. An
// object that is no TCariBase gives nullptr too.
TCariBase *SeciliCari(const TNorvik_cxSearchButtonEdit *aCari)
{
    return aCari->currentText().isEmpty() ? nullptr : dynamic_cast<TCariBase *>(aCari->CurrentItemObject());
}

void DuzenlemeDugmeleriniGizle(TFRepoEntityForm *aForm)
{
    // Each name must be a button of aForm, since the result is used directly.
    for (const char *name : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnSelect", "btnSelectAll", "btnSelectNone"})
        aForm->Button(QString::fromLatin1(name))->setVisible(false);
}

} // namespace TarihCariFiltresi
