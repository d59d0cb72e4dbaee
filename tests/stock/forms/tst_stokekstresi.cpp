// The product ledger on a real database, headless: the lines of a date range
// with their descriptions, prices, amounts and serial counts, the sums of the
// listed lines beside the product's whole quantities, the filters, the
// colours of outgoing and temporary lines, and "Hareketin Yerini Göster",
// which opens a registered document window and is disabled otherwise.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ApplicationConsts.h"
#include "data/YetkiManager.h"
#include "stock/forms/FStokEkstresi.h"
#include "stock/forms/StokPencereleri.h"
#include "ui/FRepoHareket.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>

using namespace stockfx;
using namespace kalmora::test;
using kalmora::ui::TGridModel;

namespace {

// A document window of a later library: notes what it was opened with.
class TFSahteBelge : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int FisTipi MEMBER FFisTipi)
    Q_PROPERTY(int LoadStokFisId MEMBER FLoadStokFisId)
    Q_PROPERTY(int LoadStokHareketId MEMBER FLoadStokHareketId)
    Q_PROPERTY(int LoadSeriMiadId MEMBER FLoadSeriMiadId)
    Q_PROPERTY(int LoadSeriMiadHareketId MEMBER FLoadSeriMiadHareketId)
public:
    using TFRepoHareket::TFRepoHareket;
    void NewEntity() override {}
    void LoadEntity(int aId) override
    {
        Acilan = {aId, FLoadStokHareketId, FFisTipi};
    }
    static inline QList<int> Acilan;
    int FFisTipi = 0, FLoadStokFisId = 0, FLoadStokHareketId = 0, FLoadSeriMiadId = 0, FLoadSeriMiadHareketId = 0;
};

void SahteBelgeKaydet(const QString &aClassName)
{
    TWindowRegistry::Instance().Register(aClassName, [](QWidget *aOwner, const TFormParameters &aParameters) {
        auto form = std::make_unique<TFSahteBelge>(aOwner);
        TFRepoForm::SetFormParameters(form.get(), aParameters);
        // Closes itself once shown: only what it was opened with matters.
        QTimer::singleShot(0, form.get(), [f = form.get()] { f->SetModalResult(FormResultCode::Cancel); });
        return std::unique_ptr<QWidget>(std::move(form));
    });
}

// Types a date into a date edit and leaves it, as the user does.
void TarihYaz(TNorvik_cxDateEdit *aEdit, const QString &aText)
{
    retypeText(aEdit, aText);
    QTest::keyClick(aEdit, Qt::Key_Tab);
}

} // namespace

class TestStokEkstresi : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    fixture::SharedDatabase shared;
    StockDb d;
    int urun = 0;
    const int depo = 51, hasta = 61, sgk = 71;
    int alis = 0, satis = 0, geciciSatis = 0, recete = 0, iade = 0, takas = 0, hizli = 0;
    int alisFisi = 0, takasFisi = 0;

    // The ledger of the product opened as the product action opens it, for March 2026.
    TFStokEkstresi *ac()
    {
        TFRepoHareket::Execute(QStringLiteral("TFStokEkstresi"), nullptr, urun, false, false,
                               {{QStringLiteral("StokID"), urun}, {QStringLiteral("InitialStokAdi"), QStringLiteral("AĞRI KESİCİ")}},
                               fskNormal);
        TFStokEkstresi *f = acikPencere<TFStokEkstresi>();
        if (!f)
            return nullptr;
        showActive(f);
        TarihYaz(f->dedBasTarih, QStringLiteral("01.03.2026"));
        TarihYaz(f->dedBitTarih, QStringLiteral("31.03.2026"));
        return f;
    }
    int satirOf(TFStokEkstresi *f, int aHareketId)
    {
        for (int r = 0; r < f->Satirlar()->rowCount(); ++r)
            if (f->Satirlar()->FieldValue(r, QStringLiteral("ID")).toInt() == aHareketId)
                return r;
        return -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        m_kancalar << TStokPencereleri::Register();
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle({}, true, false);
        d.Exec(QStringLiteral("INSERT INTO CARIBASE (ID, KOD, DURUM) VALUES (51, 'D1', 'T'), (61, 'H1', 'T'), (71, 'K1', 'T')"));
        d.Exec(QStringLiteral("INSERT INTO CARI (CARI_ID, HESAP_TIPI, HESAP_UNVANI) VALUES (51, 1, 'Merkez Ecza Deposu')"));
        d.Exec(QStringLiteral("INSERT INTO HASTA (CARI_ID, ADI, SOYADI, TC_KIMLIK_NO) VALUES (61, 'ALİ', 'VELİ', '12345678901')"));
        d.Exec(QStringLiteral("INSERT INTO KURUM (CARI_ID, ADI, GLNNO) VALUES (71, 'SGK', '8680001001774')"));
        urun = d.Urun(QStringLiteral("8690000000011"), QStringLiteral("AĞRI KESİCİ"));

        // Before the range: only the product's whole quantities count it.
        d.Hareket(d.Fis(1, at(2026, 2, 27), depo), urun, 1, 1, 7, at(2026, 2, 27));
        // 10 + 2 free at 8.00 from the wholesaler.
        alisFisi = d.Fis(1, at(2026, 3, 10), depo);
        alis = d.Hareket(alisFisi, urun, 1, 1, 10, at(2026, 3, 10), false, 2, 8);
        // A retail sale of two packs with their serials, and a temporary one.
        satis = d.Hareket(d.Fis(2, at(2026, 3, 11), hasta), urun, 2, 2, 2, at(2026, 3, 11), false, 0, 15);
        for (const char *seri : {"S1", "S2"})
            d.SeriHareket(d.Seri(urun, QString::fromLatin1(seri), 2, 2, at(2028, 1, 1)), satis, 2, 2);
        geciciSatis = d.Hareket(d.Fis(2, at(2026, 3, 12)), urun, 2, 2, 1, at(2026, 3, 12), true, 0, 15);
        // A prescription of the institution whose prescriptions are paid in cash.
        const int receteFisi = d.Fis(3, at(2026, 3, 13));
        d.Exec(QStringLiteral("INSERT INTO RECETE (STOK_FIS_ID, KURUM_CARI_ID, HASTA_CARI_ID, ISLEM_NO, HASTA_TCNO, "
                              "RECETE_TURU) VALUES (?, 71, 61, 'ABC1234', '12345678901', 1)"),
               {receteFisi});
        recete = d.Hareket(receteFisi, urun, 3, 2, 1, at(2026, 3, 13), false, 0, 20);
        // A purchase return of nothing to the wholesaler.
        iade = d.Hareket(d.Fis(5, at(2026, 3, 14), depo), urun, 5, 2, 0, at(2026, 3, 14), false, 0, 9);
        // 3 + 1 free received on a reconciled swap at 5.00.
        takasFisi = d.Fis(7, at(2026, 3, 15), depo);
        d.Exec(QStringLiteral("INSERT INTO TAKAS (STOK_FIS_ID, TAKAS_TIPI, TAKAS_FIYAT_TIPI) VALUES (?, 2, 1)"), {takasFisi});
        takas = d.Hareket(takasFisi, urun, 7, 1, 3, at(2026, 3, 15), false, 1, 5);
        // A count's correction on the quick stock entry.
        hizli = d.Hareket(d.Fis(11, at(2026, 3, 16)), urun, 11, 1, 5, at(2026, 3, 16), false, 0, 6);
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET ACIKLAMA = 'Stok Sayım' WHERE ID = ?"), {hizli});
        // After the range.
        d.Hareket(d.Fis(2, at(2026, 5, 1)), urun, 2, 2, 1, at(2026, 5, 1));
    }
    void cleanupTestCase()
    {
        m_kancalar.Reset();
        QTest::qWait(0);
        d.Close();
        shared.Close();
    }
    void cleanup()
    {
        closeShownWindows();
    }

    // Every line of the range, in date order, described and priced as the
    // statement shows it; the sums of the listed lines and the product's.
    void linesAndSumsOfTheRange()
    {
        TFStokEkstresi *f = ac();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("AĞRI KESİCİ - Stok Ekstesi"));
        QCOMPARE(f->cbxBolumler->currentText(), EnumCaption(sftHepsi));
        QCOMPARE(f->cbxIslemTipi->currentText(), EnumCaption(shrtHepsi));
        TGridModel *m = f->Satirlar();
        m->LoadAll();
        QList<int> ids;
        for (int r = 0; r < m->rowCount(); ++r)
            ids << m->FieldValue(r, QStringLiteral("ID")).toInt();
        QCOMPARE(ids, (QList<int>{alis, satis, geciciSatis, recete, iade, takas, hizli}));

        const auto deger = [&](int aHareket, const char *aAlan) {
            return m->FieldValue(satirOf(f, aHareket), QString::fromLatin1(aAlan));
        };
        QCOMPARE(deger(alis, "IslemTarihi").toDate(), QDate(2026, 3, 10));
        QCOMPARE(deger(alis, "Izah").toString(),
                 QStringLiteral("Fat.No: F%1 Merkez Ecza Deposu").arg(alisFisi));
        QCOMPARE(deger(alis, "Miktar").toDouble(), 12.0);
        QCOMPARE(deger(alis, "Tutar").toDouble(), 80.0);
        QCOMPARE(deger(alis, "FisTipiIzah").toString(), EnumCaption(sftAlisFaturasi));
        QCOMPARE(deger(alis, "HareketTipiIzah").toString(), EnumCaption(shrtGiris));
        QCOMPARE(deger(satis, "SeriMiktar").toDouble(), 2.0);
        QCOMPARE(deger(satis, "Izah").toString().section(QLatin1Char(' '), 2), QStringLiteral("ALİ VELİ"));
        QCOMPARE(deger(geciciSatis, "FisTipiIzah").toString(), QStringLiteral("Geçici ") + EnumCaption(sftPerakendeSatis));
        QCOMPARE(deger(recete, "Izah").toString(), QStringLiteral("İşl.No: ABC1234 ALİ VELİ 12345678901"));
        QCOMPARE(deger(recete, "Aciklama").toString(), QStringLiteral("Nakit"));
        QCOMPARE(deger(iade, "Fiyat").toDouble(), 0.0);
        QCOMPARE(deger(iade, "Tutar").toDouble(), 0.0);
        QCOMPARE(deger(takas, "Miktar").toDouble(), 4.0);
        QCOMPARE(deger(takas, "Tutar").toDouble(), 20.0); // the free goods priced too
        QCOMPARE(deger(hizli, "Izah").toString(), QStringLiteral("Stok Sayım"));

        // The temporary sale is listed, not summed; the swap's free goods
        // count as quantity, not as amount.
        QCOMPARE(f->edtGirenMiktar->text(), QStringLiteral("21"));
        QCOMPARE(f->edtCikanMiktar->text(), QStringLiteral("3"));
        QCOMPARE(f->edtGirenTutar->text(), QStringLiteral("125,00"));
        QCOMPARE(f->edtCikanTutar->text(), QStringLiteral("50,00"));
        QCOMPARE(f->edtTplGirenMiktar->text(), QStringLiteral("28"));
        QCOMPARE(f->edtTplCikanMiktar->text(), QStringLiteral("4"));

        // Outgoing lines red, the temporary one white on blue and bold.
        QColor zemin, yazi;
        QVERIFY(f->MasterGrid()->OnCustomDrawCell(satirOf(f, satis), zemin, yazi));
        QCOMPARE(yazi, QColor(0xE1, 0x4E, 0x4E));
        QVERIFY(f->MasterGrid()->OnCustomDrawCell(satirOf(f, geciciSatis), zemin, yazi));
        QCOMPARE(yazi, QColor(Qt::white));
        QCOMPARE(zemin, QColor(0x9F, 0xBD, 0xDF));
        QVERIFY(m->data(m->index(satirOf(f, geciciSatis), 0), Qt::FontRole).value<QFont>().bold());
        QVERIFY(!f->MasterGrid()->OnCustomDrawCell(satirOf(f, alis), zemin, yazi));

        // A narrower range by typing: the sums follow, the product's do not.
        TarihYaz(f->dedBitTarih, QStringLiteral("11.03.2026"));
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(f->edtGirenMiktar->text(), QStringLiteral("12"));
        QCOMPARE(f->edtCikanMiktar->text(), QStringLiteral("2"));
        QCOMPARE(f->edtTplGirenMiktar->text(), QStringLiteral("28"));
    }

    // Opened for a given range (the product card's month), the statement
    // shows that range and its lines from the start.
    void opensWithTheGivenRange()
    {
        TFRepoHareket::Execute(QStringLiteral("TFStokEkstresi"), nullptr, urun, false, false,
                               {{QStringLiteral("StokID"), urun},
                                {QStringLiteral("InitialStokAdi"), QStringLiteral("AĞRI KESİCİ")},
                                {QStringLiteral("BaslangicTarihi"), QDate(2026, 3, 1)},
                                {QStringLiteral("BitisTarihi"), QDate(2026, 3, 11)}},
                               fskNormal);
        TFStokEkstresi *f = acikPencere<TFStokEkstresi>();
        QVERIFY(f);
        showActive(f);
        QCOMPARE(f->dedBasTarih->Date(), QDate(2026, 3, 1));
        QCOMPARE(f->dedBitTarih->Date(), QDate(2026, 3, 11));
        QTRY_VERIFY(f->Tamam());
        QCOMPARE(f->Satirlar()->rowCount(), 2);
        QCOMPARE(f->edtGirenMiktar->text(), QStringLiteral("12"));
    }

    // A statement longer than its first page shows that page at once and
    // then every line with the sums of all.
    void longStatementFirstPageThenAll()
    {
        const int cok = d.Urun(QStringLiteral("8690000000012"), QStringLiteral("ÇOK SATAN"));
        const int fis = d.Fis(2, at(2026, 3, 1));
        const int satir = TFStokEkstresi::IlkSayfa + 50;
        d.Exec(QStringLiteral("INSERT INTO STOK_HAREKET (ID, ROW_VERSION, STOK_FIS_ID, STOK_ID, FIS_TIPI, HAREKET_TIPI, "
                              "ISLEM_TARIHI, MIKTAR, MAL_FAZLASI, FIYAT, TUTAR, GIREN, CIKAN, FARK, GECICI) "
                              "SELECT 900000 + g, 1, ?, ?, 2, 2, timestamp '2026-03-01' + g * interval '1 hour', 1, 0, 4, 4, "
                              "0, 1, -1, 'F' FROM generate_series(1, ?) g"),
               {fis, cok, satir});
        TFRepoHareket::Execute(QStringLiteral("TFStokEkstresi"), nullptr, cok, false, false,
                               {{QStringLiteral("StokID"), cok}, {QStringLiteral("InitialStokAdi"), QStringLiteral("ÇOK SATAN")}},
                               fskNormal);
        TFStokEkstresi *f = acikPencere<TFStokEkstresi>();
        QVERIFY(f);
        // Before the queued rest is read: the first page, no sums yet.
        f->dedBasTarih->SetDate(QDate(2026, 3, 1));
        f->dedBitTarih->SetDate(QDate(2026, 3, 31));
        f->Yukle();
        QVERIFY(!f->Tamam());
        QCOMPARE(f->Satirlar()->rowCount(), TFStokEkstresi::IlkSayfa);
        QVERIFY(f->edtCikanMiktar->text().isEmpty());
        QTRY_VERIFY(f->Tamam());
        f->Satirlar()->LoadAll();
        QCOMPARE(f->Satirlar()->rowCount(), satir);
        QCOMPARE(f->edtCikanMiktar->text(), QString::number(satir));
        QCOMPARE(f->edtCikanTutar->text(), QStringLiteral("600,00"));
    }

    // The document kind, direction and account narrow the lines.
    void filters_data()
    {
        QTest::addColumn<int>("bolum");
        QTest::addColumn<int>("yon");
        QTest::addColumn<bool>("depoyla");
        QTest::addColumn<int>("satirlar");
        QTest::addColumn<QString>("giren");
        QTest::addColumn<QString>("cikan");
        QTest::newRow("purchases") << int(sftAlisFaturasi) << int(shrtHepsi) << false << 1 << "12" << "0";
        QTest::newRow("incoming") << int(sftHepsi) << int(shrtGiris) << false << 3 << "21" << "0";
        QTest::newRow("outgoing") << int(sftHepsi) << int(shrtCikis) << false << 4 << "0" << "3";
        QTest::newRow("retail, outgoing") << int(sftPerakendeSatis) << int(shrtCikis) << false << 2 << "0" << "2";
        QTest::newRow("the wholesaler's") << int(sftHepsi) << int(shrtHepsi) << true << 3 << "16" << "0";
        QTest::newRow("the wholesaler's swaps") << int(sftTakas) << int(shrtHepsi) << true << 1 << "4" << "0";
    }
    void filters()
    {
        QFETCH(int, bolum);
        QFETCH(int, yon);
        QFETCH(bool, depoyla);
        QFETCH(int, satirlar);
        QFETCH(QString, giren);
        QFETCH(QString, cikan);
        TFStokEkstresi *f = ac();
        QVERIFY(f);
        f->cbxBolumler->ChangeSelectedItem(bolum);
        f->cbxIslemTipi->ChangeSelectedItem(yon);
        if (depoyla) {
            // Typed and picked from the found names.
            f->sbeCari->setFocus();
            typeText(f->sbeCari, QStringLiteral("Merkez"));
            QTRY_VERIFY(f->sbeCari->IsListDroppedDown());
            QTest::keyClick(f->sbeCari->ListView(), Qt::Key_Down);
            QTest::keyClick(f->sbeCari->ListView(), Qt::Key_Return);
            QCOMPARE(f->sbeCari->CurrentItemId(), depo);
        }
        QCOMPARE(f->Satirlar()->rowCount(), satirlar);
        QCOMPARE(f->edtGirenMiktar->text(), giren);
        QCOMPARE(f->edtCikanMiktar->text(), cikan);
        QCOMPARE(f->edtTplGirenMiktar->text(), QStringLiteral("28"));
    }

    // The focused line's document opens through the window registry; while
    // its window is not registered the command is disabled. A reconciled
    // swap opens in the reconciled swaps' window.
    void showsTheLinesDocument_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<bool>("kayitli");
        QTest::addColumn<int>("fisTipi");
        QTest::newRow("purchase invoice") << "TFFatura" << true << int(sftAlisFaturasi);
        QTest::newRow("reconciled swap") << "TFUzlasilmisTakas" << true << int(sftTakas);
        QTest::newRow("retail sale, not registered") << "TFPerakendeSatis" << false << int(sftPerakendeSatis);
    }
    void showsTheLinesDocument()
    {
        QFETCH(QString, sinif);
        QFETCH(bool, kayitli);
        QFETCH(int, fisTipi);
        TWindowRegistry::Instance().Unregister(sinif);
        if (kayitli)
            SahteBelgeKaydet(sinif);
        TRecordedInteraction recorded;
        TFStokEkstresi *f = ac();
        QVERIFY(f);
        const int hareket = fisTipi == sftAlisFaturasi ? alis : fisTipi == sftTakas ? takas : satis;
        const int fis = fisTipi == sftAlisFaturasi ? alisFisi : fisTipi == sftTakas ? takasFisi : 0;
        // Focused by the keys: Home, then Down to the line.
        f->MasterGrid()->setFocus();
        QTest::keyClick(f->MasterGrid(), Qt::Key_Home, Qt::ControlModifier);
        for (int r = 0; r < satirOf(f, hareket); ++r)
            QTest::keyClick(f->MasterGrid(), Qt::Key_Down);
        QCOMPARE(f->MasterGrid()->currentIndex().row(), satirOf(f, hareket));
        QCOMPARE(f->btnHareketinYeriniGoster->isEnabled(), kayitli);
        if (!kayitli) {
            TWindowRegistry::Instance().Unregister(sinif);
            return;
        }
        TFSahteBelge::Acilan.clear();
        f->btnHareketinYeriniGoster->trigger();
        QCOMPARE(TFSahteBelge::Acilan, (QList<int>{fis, 0, fisTipi == sftAlisFaturasi ? fisTipi : 0}));
        QVERIFY(recorded.Record->Entries.isEmpty());
        TWindowRegistry::Instance().Unregister(sinif);
        // Gone from the registry: disabled again once another line is focused.
        QTest::keyClick(f->MasterGrid(), Qt::Key_Up);
        QTest::keyClick(f->MasterGrid(), Qt::Key_Down);
        QVERIFY(!f->btnHareketinYeriniGoster->isEnabled());
    }
};

QTEST_MAIN(TestStokEkstresi)
#include "tst_stokekstresi.moc"
