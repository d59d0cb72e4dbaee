// The sale-return window on a real database, driven by scans into the
// barcode cell and keys, dialogs answered by title and text: a pack sold
// over the counter comes back at 100 without a question and books the
// return's account movement and the cash paid back; a pack still in stock
// is refused with the warning; a pack that left by another document is
// asked about; a product without a price is typed into its line; a
// deleted line leaves the return; the serial picker's pack keeps its device
// notice; no add right, no line; two windows of one account and day make one
// return (the second shows the refusal and works on the first's return); the
// drug-tracking "Onay"; the list.

#include "tests/ui/UiTestSupport.h"
#include "tests/stock/StockFixture.h"

#include "common/widgets/WidgetInteraction.h"
#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "data/Cari.h"
#include "data/CKBHareket.h"
#include "data/KullaniciService.h"
#include "data/SatisIade.h"
#include "data/StokFis.h"
#include "retail/SatisIadeService.h"
#include "retail/forms/FSatisIade.h"
#include "retail/forms/FSatisIadeSec.h"
#include "retail/forms/PerakendePencereleri.h"
#include "tests/data/KullaniciTestFixture.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/TakipIstemcileri.h"
#include "tests/harness/BosTakipIstemcileri.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/FRepoSecim.h"
#include "ui/FormResult.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

using namespace kalmora::test;
using kalmora::ui::TGridModel;

namespace {

const QString GS(QChar(0x1D));
const QString kIlac = QStringLiteral("8690000000103");
const QString kFiyatsiz = QStringLiteral("8690000000110");

QString karekod(const QString &aSeri)
{
    return QStringLiteral("010") + kIlac + QStringLiteral("21") + aSeri + GS + QStringLiteral("17300630")
        + QStringLiteral("10LOT1");
}

enum { fBarkod, fUrunAdi, fMiktar, fBrutFiyat, fTutar };

// The serial picker of the selection library, stood in for: notes what it
// was opened with and picks gSecilecek.
int gSecilecek = 0;
QString gSeciciAcilisi;
class TFTestStokSeriSec : public TFRepoSecim {
    Q_OBJECT
    Q_PROPERTY(int StokID MEMBER FStokID)
    Q_PROPERTY(int MaxSelectedCount MEMBER FMax)
    Q_PROPERTY(bool SadecePerakendedenCikanlar MEMBER FPerakende)
    Q_PROPERTY(quintptr SecilmisSerilerPointer MEMBER FSecilmis)
public:
    explicit TFTestStokSeriSec(QWidget *aOwner) : TFRepoSecim(aOwner) {}
    void LoadBrowseList(bool) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoSecim::showEvent(aEvent);
        gSeciciAcilisi = QStringLiteral("%1 %2 %3").arg(FStokID).arg(FMax).arg(FPerakende ? QStringLiteral("evet") : QStringLiteral("hayır"));
        QTimer::singleShot(0, this, [this] {
            SelectionResult()->SelectedItems() << gSecilecek;
            SelectionResult()->SetResult(FormResultCode::Ok);
            SetModalResult(FormResultCode::Ok);
        });
    }

private:
    int FStokID = 0, FMax = 0;
    bool FPerakende = false;
    quintptr FSecilmis = 0;
};

// What the stand-in of the drug-tracking client was asked, across its instances.
QStringList gCagrilar;
QStringList gSeriler;

// The drug-tracking client, stood in for: notes the packs sent and accepts them.
class TKayitliIts : public kalmora::test::TBosItsIstemcisi {
public:
    void Alis_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("Alis"), d); }
    void AlisIade_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("AlisIade"), d); }
    void Satis_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("Satis"), d); }
    void SatisIptal_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("SatisIptal"), d); }
    void DevirSatis_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("DevirSatis"), d); }
    void DevirIptal_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("DevirIptal"), d); }
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &d, const QString &) override { kaydet(QStringLiteral("Deak"), d); }

private:
    void kaydet(const QString &ad, TITSIslemleriDto &d)
    {
        gCagrilar << ad;
        d.ITSBildirimID = QStringLiteral("B1");
        for (auto &i : d.SeriItems) {
            gSeriler << i->SeriNo;
            i->ItsBildirim = true;
            i->Cevaplandi = true;
        }
    }
};

} // namespace

class tst_SatisIade : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    int m_ilac = 0, m_fiyatsiz = 0, m_perakende = 0;
    std::unique_ptr<Tools::TInteractionScope> m_pencereler;

    std::unique_ptr<TFSatisIade> ac()
    {
        auto form = TFRepoForm::CreateAndSetupForm<TFSatisIade>(nullptr);
        form->NewEntity();
        if (!showActive(form.get()))
            return nullptr;
        return form;
    }
    // A pack of the product that left by a document of aFisTipi, or is still in stock.
    int paket(const QString &aSeri, int aFisTipi, bool aCikti) { return paket(aSeri, aFisTipi, aCikti, m_ilac, kIlac); }
    int paket(const QString &aSeri, int aFisTipi, bool aCikti, int aStok, const QString &aBarkod)
    {
        const QDateTime once = QDateTime::currentDateTime().addDays(-3);
        const int alis = d.Fis(sftAlisFaturasi, once);
        const int giris = d.Hareket(alis, aStok, sftAlisFaturasi, shrtGiris, 1, once);
        const int seri = d.Seri(aStok, aSeri, aCikti ? smdtCikmis : smdtStokta, aCikti ? aFisTipi : sftAlisFaturasi,
                                stockfx::at(2030, 6, 30), QStringLiteral("LOT1"), {{"BARKOD", aBarkod}});
        d.SeriHareket(seri, giris, sftAlisFaturasi, shrtGiris);
        if (aCikti) {
            const int cikis = d.Fis(aFisTipi, once.addDays(1));
            d.SeriHareket(seri, d.Hareket(cikis, aStok, aFisTipi, shrtCikis, 1, once.addDays(1)), aFisTipi, shrtCikis);
        }
        return seri;
    }
    // The scanner's keys into the barcode cell of a new line.
    static void barkodHucresine(TFSatisIade &w, const QString &aMetin)
    {
        TGridModel *s = w.Satirlar();
        if (s->IsEditing())
            s->Cancel();
        const int satir = s->Append();
        w.MasterGrid()->setFocus();
        w.MasterGrid()->setCurrentIndex(s->index(satir, fBarkod));
        QVERIFY(w.MasterGrid()->OpenEditor());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        scan(editor, aMetin);
    }
    // The warning the window shows for a pack that did not leave by a retail sale.
    QString uyari(int aSeriId, const QString &aSeri)
    {
        TSatisIadeService s;
        return QStringLiteral("ÖNEMLİ UYARI!\r\n")
            + s.GetSonHareketBilgisi(aSeriId, QLatin1Char('[') + aSeri
                                                  + QStringLiteral("] Nolu Seri Perakende Satıştan satılmadığı için "
                                                                   "iadesi gerçekleştirilememektedir!"));
    }
    int iadeSayisi(const QDate &aGun)
    {
        return d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 4 AND CARI_ID = ? AND TARIH >= ? AND "
                                      "TARIH < ?"),
                       {m_perakende, QDateTime(aGun, QTime(0, 0)), QDateTime(aGun.addDays(1), QTime(0, 0))})
            .toInt();
    }
    int paketSatirlari(int aFisId, int aSeriId)
    {
        return d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET h ON h.ID = "
                                      "m.STOK_HAREKET_ID WHERE h.STOK_FIS_ID = ? AND m.SERI_MIAD_ID = ?"),
                       {aFisId, aSeriId})
            .toInt();
    }
    static void tarihYaz(TFSatisIade &w, const QDate &aGun)
    {
        auto *tarih = Kontrol<TNorvik_cxDateEdit>(&w, QStringLiteral("deTarih"));
        retypeText(tarih, aGun.toString(QStringLiteral("dd.MM.yyyy")));
        QTest::keyClick(tarih, Qt::Key_Return);
    }

    // The priceless product scanned, 40 typed as its price, the line left.
    void fiyatsizSatir(TFSatisIade &w)
    {
        TFSatisIade *form = &w;
        barkodHucresine(*form, kFiyatsiz);
        TGridModel *s = form->Satirlar();
        QTRY_VERIFY(s->IsEditing() && s->Value(s->EditRow(), fUrunAdi).toString() == QStringLiteral("FİYATSIZ KREM"));
        const int satir = s->EditRow();
        QCOMPARE(s->Value(satir, fMiktar).toDouble(), 1.0);
        QCOMPARE(s->Value(satir, fBrutFiyat).toDouble(), 0.0);
        form->MasterGrid()->setCurrentIndex(s->index(satir, fBrutFiyat));
        QVERIFY(form->MasterGrid()->OpenEditor());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        typeText(editor, QStringLiteral("40"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(s->Value(satir, fTutar).toDouble(), 40.0);
        QVERIFY(s->PostShown());
        QTRY_VERIFY(!s->IsEditing() && form->Service().Entity()->Id() > 0
                    && form->Service().FindStokHareketByStok(m_fiyatsiz));
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        d.OpenOn(m_db.db);
        m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
        TRol *rol = fixture::NewRol(*m_setup, QStringLiteral("Kalfa"), QStringLiteral("00001"), 0);
        TKullanici *k = fixture::NewKullanici(*m_setup, QStringLiteral("kalfa"), QStringLiteral("x"), rol);
        TKullaniciService service;
        TAppManager::GetInstance().SetAktifKullanici(service.GetById(k->Id()));
        const QString bolum = TFSatisIade::Bolum();
        fixture::SetRights(fixture::SectionRights(
            {bolum, bolum + QStringLiteral(".günceltarih"), bolum + QStringLiteral(".eskitarih")}));
        auto c = std::make_unique<TCari>();
        c->SetHesapUnvani(QStringLiteral("PERAKENDE MÜŞTERİ"));
        c->SetKod(QStringLiteral("Perakende"));
        m_perakende = m_setup->Save(std::move(c)).Id();
        d.BelgeNumarasi(QStringLiteral("TSatisIade.sftSatisIade"), QStringLiteral("SI"));
        m_ilac = d.Urun(kIlac, QStringLiteral("İADE İLACI"), 0, {{"KDV_ORANI", 0}});
        d.Fiyat(m_ilac, sfytSatis, QDateTime(QDate::currentDate().addDays(-10), QTime(9, 0)), 100);
        m_fiyatsiz = d.Urun(kFiyatsiz, QStringLiteral("FİYATSIZ KREM"), 0, {{"KDV_ORANI", 0}, {"STOK_TIPI", 2}});
        QVERIFY(TAppManager::GetInstance().EczaneParametreleriniYukle());
        QVERIFY(TAppManager::GetInstance().ProgramParametreleriniYukle());
        m_kancalar << PerakendePencereleri::Register();
    }
    void init() { m_pencereler = std::make_unique<Tools::TInteractionScope>(std::make_unique<TWidgetInteraction>()); }
    void cleanup()
    {
        closeShownWindows();
        m_pencereler.reset();
    }
    void cleanupTestCase()
    {
        m_kancalar.Reset();
        m_setup.reset();
        d.Close();
        m_db.Close();
    }

    void registered()
    {
        const TWindowRegistry &r = TWindowRegistry::Instance();
        QCOMPARE(r.SectionCode(QStringLiteral("TFSatisIade")), QStringLiteral("satışlar.satışiadelerigirişi"));
        QVERIFY(r.IsRegistered(QStringLiteral("TFSatisIadeSec")));
    }

    // Opened on the retail account, the lines grid takes the focus with an
    // empty new line: Esc closes the window at once (nothing typed is lost),
    // and nothing is written.
    void escapeOnTheEmptyNewLineCloses()
    {
        const int once = d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS")).toInt();
        auto form = ac();
        QVERIFY(form);
        QCOMPARE(Kontrol<TNorvik_cxSearchButtonEdit>(form, QStringLiteral("sbeCari"))->currentText(), QStringLiteral("PERAKENDE MÜŞTERİ"));
        QTRY_VERIFY(form->MasterGrid()->hasFocus() || form->MasterGrid()->isAncestorOf(QApplication::focusWidget()));
        if (form->Satirlar()->State() != kalmora::ui::TDataSetState::dsInsert)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
        QTRY_COMPARE(form->Satirlar()->State(), kalmora::ui::TDataSetState::dsInsert);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!form->isVisible());
        QCOMPARE(form->Satirlar()->rowCount(), 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS")).toInt(), once);
    }

    // A pack sold over the counter: a line at the sale price of 100 without a
    // question, saved at once with the return's account movement and the
    // cash paid back; the account stays balanced.
    void soldPackComesBackAndBooksAccountAndCash()
    {
        const int seri = paket(QStringLiteral("PS1"), sftPerakendeSatis, true);
        auto form = ac();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Satış İade"));
        QCOMPARE(Kontrol<TNorvik_cxSearchButtonEdit>(form, QStringLiteral("sbeCari"))->currentText(), QStringLiteral("PERAKENDE MÜŞTERİ"));
        QCOMPARE(Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("deTarih"))->Date(), QDate::currentDate());
        QVERIFY(form->Service().Entity()->No().startsWith(QStringLiteral("SI")));
        barkodHucresine(*form, karekod(QStringLiteral("PS1")));
        QTRY_VERIFY(form->Service().Entity()->Id() > 0);
        const int fisId = form->Service().Entity()->Id();
        QTRY_COMPARE(form->Satirlar()->rowCount(), 1);
        QCOMPARE(form->Satirlar()->Value(0, fUrunAdi).toString(), QStringLiteral("İADE İLACI"));
        QCOMPARE(form->Satirlar()->Value(0, fMiktar).toDouble(), 1.0);
        QCOMPARE(form->Satirlar()->Value(0, fTutar).toDouble(), 100.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {fisId}).toDouble(), 100.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND TUTAR = 100"), {fisId})
                     .toInt(),
                 2);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND FIS_TIPI = ?"),
                         {fisId, int(ckbNakitOdeme)})
                     .toInt(),
                 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT sum(BORC) - sum(ALACAK) FROM CKBHAREKET WHERE STOK_FIS_ID = ?"), {fisId})
                     .toDouble(),
                 0.0);
        QCOMPARE(paketSatirlari(fisId, seri), 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = ?"), {seri}).toInt(), int(smdtStokta));
        QCOMPARE(form->SeriHareketleri()->rowCount(), 1);
        // A line of one unit takes no second pack.
        form->findChild<QAction *>(QStringLiteral("btnSeriNew"))->trigger();
        QCOMPARE(form->SeriHareketleri()->rowCount(), 1);
        QVERIFY(!form->SeriHareketleri()->IsEditing());

        // The same account and day opens this return again.
        auto ikinci = ac();
        QVERIFY(ikinci);
        QCOMPARE(ikinci->Service().Entity()->Id(), fisId);
        QCOMPARE(ikinci->Satirlar()->rowCount(), 1);
    }

    // A pack still in stock: the warning, and nothing is added.
    void packInStockIsRefused()
    {
        const int seri = paket(QStringLiteral("ST1"), sftAlisFaturasi, false);
        auto form = ac();
        QVERIFY(form);
        const int satirlar = form->Satirlar()->rowCount();
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Uyarı"), uyari(seri, QStringLiteral("ST1")));
        barkodHucresine(*form, karekod(QStringLiteral("ST1")));
        QVERIFY(dialogs.waitAllAnswered());
        QTRY_COMPARE(form->Satirlar()->rowCount(), satirlar);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = ?"), {seri}).toInt(), 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = ?"), {seri}).toInt(), int(smdtStokta));
    }

    // A pack that left by a prescription: asked; Yes takes it back, No adds nothing.
    void packSoldOtherwiseIsAsked_data()
    {
        QTest::addColumn<QString>("seriNo");
        QTest::addColumn<QString>("cevap");
        QTest::newRow("yes") << QStringLiteral("RC1") << QStringLiteral("Yes");
        QTest::newRow("no") << QStringLiteral("RC2") << QStringLiteral("No");
    }
    void packSoldOtherwiseIsAsked()
    {
        QFETCH(QString, seriNo);
        QFETCH(QString, cevap);
        const int seri = paket(seriNo, sftReceteliSatis, true);
        auto form = ac();
        QVERIFY(form);
        const int satirlar = form->Satirlar()->rowCount();
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Uyarı"),
                       uyari(seri, seriNo) + QStringLiteral("\r\n") + TSatisIadeService::IadeSorusu(), cevap);
        barkodHucresine(*form, karekod(seriNo));
        QVERIFY(dialogs.waitAllAnswered());
        const bool evet = cevap == QLatin1String("Yes");
        QTRY_COMPARE(form->Satirlar()->rowCount(), satirlar + (evet ? 1 : 0));
        const int fisId = form->Service().Entity()->Id();
        QCOMPARE(paketSatirlari(fisId, seri), evet ? 1 : 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = ?"), {seri}).toInt(),
                 int(evet ? smdtStokta : smdtCikmis));
    }

    // A product without a sale price goes into the typed line; the price
    // typed and the line left, it is stored and the return saved.
    void productWithoutPriceIsTyped()
    {
        auto form = ac();
        QVERIFY(form);
        const int fisId = form->Service().Entity()->Id();
        fiyatsizSatir(*form);
        QTRY_COMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND STOK_ID = ? AND "
                                            "TUTAR = 40"),
                             {fisId, m_fiyatsiz})
                         .toInt(),
                     1);
        QTRY_COMPARE(d.Value(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND TUTAR = "
                                            "(SELECT TOPLAM FROM STOK_FIS WHERE ID = ?)"),
                             {fisId, fisId})
                         .toInt(),
                     2);
    }
    // A deleted line leaves the stored return, and the account and cash
    // movements follow the new total.
    void deletedLineLeavesTheReturn()
    {
        auto form = ac();
        QVERIFY(form);
        const int fisId = form->Service().Entity()->Id();
        TGridModel *s = form->Satirlar();
        int satir = -1;
        for (int r = 0; r < s->rowCount(); ++r)
            if (s->Value(r, fUrunAdi).toString() == QStringLiteral("FİYATSIZ KREM"))
                satir = r;
        QVERIFY(satir >= 0);
        const double toplam = d.Value(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {fisId}).toDouble();
        QVERIFY(s->DeleteShown(satir));
        QTRY_COMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND STOK_ID = ?"),
                             {fisId, m_fiyatsiz})
                         .toInt(),
                     0);
        QTRY_COMPARE(d.Value(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {fisId}).toDouble(), toplam - 40);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND TUTAR = ?"),
                         {fisId, toplam - 40})
                     .toInt(),
                 2);
        QTRY_COMPARE(s->rowCount(), int(form->Service().GetStokHareketleri().size()));
    }

    // "Yeni" of the serial rows: the picker of the line's product (packs
    // sold over the counter, no more than the line's quantity); the chosen
    // pack comes back with the device notice of its retail-sale exit.
    void serialPickerTakesAPackSoldOverTheCounter()
    {
        const int seri = paket(QStringLiteral("SC1"), sftPerakendeSatis, true, m_fiyatsiz, kFiyatsiz);
        d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET UTSBILDIRIM_ID = 'U77' WHERE SERI_MIAD_ID = ? AND HAREKET_TIPI = 2"),
               {seri});
        const THookRegistration secici = PencereKaydet<TFTestStokSeriSec>(QStringLiteral("TFStokSeriSec"));
        gSecilecek = seri;
        gSeciciAcilisi.clear();
        auto form = ac();
        QVERIFY(form);
        fiyatsizSatir(*form);
        const int fisId = form->Service().Entity()->Id();
        TGridModel *s = form->Satirlar();
        int satir = -1;
        for (int r = 0; r < s->rowCount(); ++r)
            if (s->Value(r, fUrunAdi).toString() == QStringLiteral("FİYATSIZ KREM"))
                satir = r;
        QVERIFY(satir >= 0);
        form->MasterGrid()->setCurrentIndex(s->index(satir, fMiktar));
        form->findChild<QAction *>(QStringLiteral("btnSeriNew"))->trigger();
        QTRY_COMPARE(paketSatirlari(fisId, seri), 1);
        QCOMPARE(gSeciciAcilisi, QStringLiteral("%1 1 evet").arg(m_fiyatsiz));
        QCOMPARE(d.Value(QStringLiteral("SELECT UTSBILDIRIM_ID FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = ? AND "
                                        "HAREKET_TIPI = 1 AND HAREKET_FIS_TIPI = 4"),
                         {seri})
                     .toString(),
                 QStringLiteral("U77"));
        QCOMPARE(form->SeriHareketleri()->rowCount(), 1);
    }

    // Without the add right of the section a pack is not taken back.
    void addRightIsNeeded()
    {
        const int seri = paket(QStringLiteral("YT1"), sftPerakendeSatis, true);
        auto form = ac();
        QVERIFY(form);
        const int satirlar = form->Service().GetStokHareketleri().size();
        const QString bolum = TFSatisIade::Bolum();
        QList<QPair<QString, bool>> haklar;
        for (const QString &b : {bolum, bolum + QStringLiteral(".günceltarih"), bolum + QStringLiteral(".eskitarih")}) {
            haklar.push_back({b + QStringLiteral(".yeni"), false});
            haklar.push_back({b + QStringLiteral(".düzelt"), true});
            haklar.push_back({b + QStringLiteral(".sil"), true});
        }
        fixture::SetRights(haklar);
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Hata"), ExceptionMessages::YeniYetkisiYok);
            barkodHucresine(*form, karekod(QStringLiteral("YT1")));
            QVERIFY(dialogs.waitAllAnswered());
        }
        fixture::SetRights(fixture::SectionRights(
            {bolum, bolum + QStringLiteral(".günceltarih"), bolum + QStringLiteral(".eskitarih")}));
        QCOMPARE(int(form->Service().GetStokHareketleri().size()), satirlar);
        QCOMPARE(paketSatirlari(form->Service().Entity()->Id(), seri), 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = ?"), {seri}).toInt(), int(smdtCikmis));
    }

    // Two windows on one account and an empty day: the first saves the day's
    // return; the second is refused, says so and shows the first's return.
    void twoWindowsMakeOneReturnPerAccountAndDay()
    {
        const QDate gun = QDate::currentDate().addDays(-2);
        const int s1 = paket(QStringLiteral("IK1"), sftPerakendeSatis, true);
        const int s2 = paket(QStringLiteral("IK2"), sftPerakendeSatis, true);
        auto a = ac();
        auto b = ac();
        QVERIFY(a && b);
        QVERIFY(showActive(a.get()));
        tarihYaz(*a, gun);
        QTRY_COMPARE(a->Service().Entity()->Tarih().date(), gun);
        QVERIFY(a->Service().Entity()->Id() <= 0);
        QVERIFY(a->Service().GetStokHareketleri().empty());
        QVERIFY(showActive(b.get()));
        tarihYaz(*b, gun);
        QTRY_COMPARE(b->Service().Entity()->Tarih().date(), gun);
        QVERIFY(b->Service().Entity()->Id() <= 0);

        QVERIFY(showActive(a.get()));
        barkodHucresine(*a, karekod(QStringLiteral("IK1")));
        QTRY_VERIFY(a->Service().Entity()->Id() > 0);
        const int ilk = a->Service().Entity()->Id();
        const QString no = a->Service().Entity()->No();

        QVERIFY(showActive(b.get()));
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Bu hesabın %1 tarihli satış iadesi (%2) başka bir iş "
                                                               "istasyonunda kaydedildi.")
                                                    .arg(gun.toString(QStringLiteral("dd.MM.yyyy")), no));
        barkodHucresine(*b, karekod(QStringLiteral("IK2")));
        QVERIFY(dialogs.waitAllAnswered());
        QTRY_COMPARE(b->Service().Entity()->Id(), ilk);
        QTRY_COMPARE(b->Satirlar()->rowCount(), 1);
        QCOMPARE(iadeSayisi(gun), 1);
        QCOMPARE(paketSatirlari(ilk, s1), 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = ?"), {s2}).toInt(), int(smdtCikmis));

        // Now the second window adds to the day's one return.
        QVERIFY(showActive(b.get()));
        barkodHucresine(*b, karekod(QStringLiteral("IK2")));
        QTRY_COMPARE(paketSatirlari(ilk, s2), 1);
        QCOMPARE(iadeSayisi(gun), 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {ilk}).toDouble(), 200.0);
    }

    // "Onay": the question naming the account, the return notice of the
    // packs not yet notified, the success notice; the packs stay notified.
    void itsApprovalSendsTheReturnNotice()
    {
        gCagrilar.clear();
        gSeriler.clear();
        const THookRegistration kayit = TakipIstemcileri::ItsIslemleriServiceFactory.Install(
            [] { return std::unique_ptr<IItsIslemleriService>(std::make_unique<TKayitliIts>()); });
        auto form = ac();
        QVERIFY(form);
        QVERIFY(form->Service().Entity()->Id() > 0); // the day's return of the first case
        TRecordedInteraction kayit2;
        kayit2.Record->Answers = {mrYes};
        form->findChild<QAction *>(QStringLiteral("btnItsOnay"))->trigger();
        QTRY_VERIFY(!gCagrilar.isEmpty());
        QCOMPARE(gCagrilar, QStringList{QStringLiteral("SatisIptal")});
        QVERIFY(gSeriler.contains(QStringLiteral("PS1")));
        QCOMPARE(kayit2.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|PERAKENDE MÜŞTERİ,\r\ncarisine ait perakende satisIadenın İTS Onay "
                                            "işlemi yapılacaktır.\r\n\r\nONAYLIYOR MUSUNUZ ?")});
        QCOMPARE(kayit2.Record->Texts(QStringLiteral("notification")),
                 QStringList{QStringLiteral("İTS Bildirimi|İTS Onay Başarılı!")});
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET h ON h.ID = "
                                        "m.STOK_HAREKET_ID WHERE h.STOK_FIS_ID = ? AND m.ITSBILDIRIM = 'T'"),
                         {form->Service().Entity()->Id()})
                     .toInt(),
                 gSeriler.size());
        // Nothing left to notify: nothing is sent again.
        gCagrilar.clear();
        kayit2.Record->Answers = {mrYes};
        form->findChild<QAction *>(QStringLiteral("btnItsOnay"))->trigger();
        QTRY_COMPARE(kayit2.Record->Texts(QStringLiteral("question")).size(), 2);
        QVERIFY(gCagrilar.isEmpty());
    }

    // The list: the current year's returns, one account's at once when
    // chosen; Select hands the focused one back.
    void listOfReturns()
    {
        auto liste = TFRepoForm::CreateAndSetupForm<TFSatisIadeSec>(nullptr, {QStringLiteral("SelectionMode"), true});
        QVERIFY(showActive(liste.get()));
        QCOMPARE(liste->windowTitle(), QStringLiteral("Satış İade Seçim"));
        QCOMPARE(liste->BaslangicTarihi()->Date(), QDate(QDate::currentDate().year(), 1, 1));
        QCOMPARE(liste->BitisTarihi()->Date(), QDate(QDate::currentDate().year(), 12, 31));
        const int toplam = d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 4 AND "
                                                  "EXTRACT(YEAR FROM TARIH) = EXTRACT(YEAR FROM now())"))
                               .toInt();
        QVERIFY(toplam >= 2);
        QCOMPARE(liste->BrowseGridModel()->rowCount(), toplam);
        QCOMPARE(liste->BrowseGridModel()->Column(3).Caption, QStringLiteral("Hesap Ünvanı"));
    }
};

QTEST_MAIN(tst_SatisIade)
#include "tst_satisiade.moc"
