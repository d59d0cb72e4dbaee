#pragma once

// The product windows' tests: one database reached through the program's
// connection (the windows make their services without a manager) and the
// test's own writer, the product list registered as selector, the active
// user's rights on the product definitions, and a pick in the product list
// by barcode and Enter, as a user types it.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "select/FStokSec.h"
#include "select/SelectWindows.h"
#include "stock/forms/StokPencereleri.h"
#include "ui/Norvik_Edits.h"

#include <QApplication>
#include <QKeyEvent>

namespace urunfx {

// The active user's rights on the product definitions.
inline void Yetkiler(bool aYeni, bool aDuzelt, bool aSil)
{
    const QString bolum = TStokPencereleri::UrunTanimlari();
    fixture::SetRights({{bolum + QStringLiteral(".yeni"), aYeni},
                        {bolum + QStringLiteral(".düzelt"), aDuzelt},
                        {bolum + QStringLiteral(".sil"), aSil},
                        {bolum + QStringLiteral(".görüntüle"), true}});
}

struct UrunDb {
    fixture::SharedDatabase shared;
    stockfx::StockDb d;
    THookRegistrations FKancalar;

    void Open()
    {
        shared.Open();
        d.OpenOn(shared.db);
        FKancalar << SelectWindows::Register();
        FKancalar << TStokPencereleri::Register();
        Yetkiler(true, true, true);
    }
    void Close()
    {
        FKancalar.Reset();
        d.Close();
        shared.Close();
    }
    // A look-up entry (active substance "S_ETKENM", indication "S_ENDIKASYON", firm "S_FRM", form "S_FFRM").
    int Grup(const QString &aTip, const QString &aAciklama)
    {
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("GRUP"), {{"ID", id}, {"ROW_VERSION", 1}, {"GRUP_TYPE", aTip},
                                             {"KOD", QString::number(id)}, {"ACIKLAMA", aAciklama}});
        return id;
    }
    // Stock in by a quick-entry line of today.
    void Stokla(int aStok, double aMiktar)
    {
        const QDateTime now = QDateTime::currentDateTime();
        d.Hareket(d.Fis(11, now), aStok, 11, 1, aMiktar, now);
    }
};

// The product list that opens next gets the barcode typed and Enter.
inline void urunSec(kalmora::test::TDialogAnswers &aDialogs, const QString &aBarkod)
{
    aDialogs.expectWindow<TFStokSec>(QStringLiteral("Stok Seçimi"), [aBarkod](QWidget *aDialog) {
        auto *edit = aDialog->findChild<TNorvik_cxTextEdit *>(QStringLiteral("edtSearchText"));
        QVERIFY(edit);
        kalmora::test::typeText(edit, aBarkod);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

} // namespace urunfx
