#pragma once

// The day-document windows' tests (quick entry, wastage, expiry windows):
// the product windows' database, the rights of both sections on every day,
// the fake drug-tracking client registered through its hook, and a scanner
// that types into the barcode cell of a line grid.

#include "tests/stock/forms/UrunPencereFixture.h"
#include "tests/harness/BosTakipIstemcileri.h"
#include "tests/ui/GridTestSupport.h"

#include "stock/HizliStokGirisiService.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/TakipIstemcileri.h"
#include "stock/ZayiatService.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

namespace gunlukfx {

// Records the deactivations and notifies every pack, or fails them all.
class FakeIts : public kalmora::test::TBosItsIstemcisi {
public:
    QStringList Cagrilar;
    const bool *Basarisiz = nullptr; // the test's switch, read at each call
    void UrunDogrulama(TITSIslemleriDto &) override { Cagrilar << QStringLiteral("Dogrulama"); }
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &d, const QString &aItsTip) override
    {
        Cagrilar << QStringLiteral("Deaktivasyon:") + aItsTip;
        if (Basarisiz && *Basarisiz) {
            d.OperationFailed = true;
            d.ExceptionMsg = QStringLiteral("Sunucuya bağlanılamadı");
            return;
        }
        for (auto &i : d.SeriItems) {
            i->ItsBildirim = true;
            i->Cevaplandi = true;
        }
    }
};

// Every right of both day documents, on every day, as asked.
inline void Yetkiler(bool aYeni, bool aDuzelt, bool aSil)
{
    QList<QPair<QString, bool>> haklar;
    for (const QString &bolum : {THizliStokGirisiService::Bolum(), TZayiatService::Bolum()})
        for (const QString &gun : {QStringLiteral("günceltarih"), QStringLiteral("eskitarih")}) {
            haklar.append({bolum + u'.' + gun + QStringLiteral(".yeni"), aYeni});
            haklar.append({bolum + u'.' + gun + QStringLiteral(".düzelt"), aDuzelt});
            haklar.append({bolum + u'.' + gun + QStringLiteral(".sil"), aSil});
            haklar.append({bolum + u'.' + gun + QStringLiteral(".görüntüle"), true});
        }
    for (const QString &a : {QStringLiteral("yeni"), QStringLiteral("düzelt"), QStringLiteral("sil"),
                             QStringLiteral("görüntüle")})
        haklar.append({TStokPencereleri::UrunTanimlari() + u'.' + a, true});
    fixture::SetRights(haklar);
}

const QString GS(QChar(0x1D));

// The data-matrix text of a pack as a scanner sends it.
inline QString Karekod(const QString &aBarkod, const QString &aSeriNo, const QString &aLot = QStringLiteral("LOT1"))
{
    return QStringLiteral("010") + aBarkod + QStringLiteral("21") + aSeriNo + GS + QStringLiteral("17301231") +
           QStringLiteral("10") + aLot;
}

// A scan into the grid as a scanner types it: each key goes where the focus
// is, so the grid's digit rule opens a new line at the first digit and the
// rest reaches the barcode cell (what precedes the digit is the grid's).
inline bool HucreyeTara(kalmora::ui::TNorvik_cxGrid *aGrid, const QString &aKod)
{
    aGrid->setFocus();
    for (const QChar c : aKod) {
        QWidget *hedef = kalmora::test::lineEditor(aGrid);
        if (!hedef)
            hedef = aGrid;
        const int key = c.isPrint() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(hedef, &press);
        QApplication::sendEvent(hedef, &release);
    }
    QLineEdit *editor = kalmora::test::lineEditor(aGrid);
    if (!editor)
        return false;
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
}

// The posted row of the product (not the one being edited); -1 for none.
inline int SatirBul(const kalmora::ui::TGridModel *aSatirlar, int aStokId)
{
    for (int r = 0; r < aSatirlar->rowCount(); ++r)
        if (r != aSatirlar->EditRow() && aSatirlar->FieldValue(r, QStringLiteral("StokId")).toInt() == aStokId)
            return r;
    return -1;
}

// Types into the cell editor that the window opened and presses Enter.
inline bool HucreyeYaz(kalmora::ui::TNorvik_cxGrid *aGrid, const QString &aMetin,
                       const QString &aAlan = QStringLiteral("Miktar"))
{
    const int sutun = aGrid->DataSource()->FindColumn(aAlan);
    if (!QTest::qWaitFor(
            [aGrid, sutun] {
                return kalmora::test::lineEditor(aGrid) != nullptr && aGrid->currentIndex().column() == sutun;
            },
            5000))
        return false;
    QLineEdit *editor = kalmora::test::lineEditor(aGrid);
    editor->selectAll();
    kalmora::test::typeText(editor, aMetin);
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
}

} // namespace gunlukfx
