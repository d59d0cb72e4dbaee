// "Hareketin Yerini Göster" of the movement, profitability and sales
// analysis screens: a row is focused with the mouse, the pop-up's item opens
// the document of that row's movement line (kind, document, line) through the
// program's document opener; a per-product row and an empty result offer
// nothing; a reconciled swap's line asks for the reconciled-swap window.

#include "common/BStringList.h"
#include "common/widgets/ToolsWindows.h"
#include "db/connection/ScriptRunner.h"
#include "report/stock/forms/FStokRapor_HareketListesi.h"
#include "report/stock/forms/FStokRapor_SatisKarlilik.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/report/data/StokRaporFixture.h"
#include "tests/report/stock/forms/StokRaporEkraniAraclari.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QAction>
#include <QComboBox>
#include <QtTest>

using namespace kalmora::test;
using namespace stokraporfixture;
using raporfx::raporAl;

namespace {

// What the document opener was asked for.
struct TAcilan {
    int FisTipi = -1;
    QStringList Degerler;
};

enum : int { TakasFisi = 40, TakasSatiri = 40 };

} // namespace

class TestHareketinYeri : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    QList<TAcilan> m_acilanlar;
    THookRegistration m_acici;

    // Rows shown, the row whose field holds the value clicked, the pop-up
    // prepared as it opens; the item's state.
    static bool satiraTikla(TFStokRaporEkrani &aForm, const QString &aAlan, const QVariant &aDeger)
    {
        int row = -1;
        for (int r = 0; r < aForm.dsMain->rowCount() && row < 0; ++r)
            if (aForm.dsMain->FieldValue(r, aAlan) == aDeger)
                row = r;
        if (row < 0)
            return false;
        const int kolon = aForm.dsMain->FindColumn(QStringLiteral("UrunAdi"));
        const QRect hucre = aForm.MasterGrid->visualRect(aForm.dsMain->index(row, kolon));
        QTest::mouseClick(aForm.MasterGrid->viewport(), Qt::LeftButton, {}, hucre.center());
        return aForm.MasterGrid->currentIndex().row() == row;
    }
    static bool sunuluyor(TFStokRaporEkrani &aForm)
    {
        aForm.popStok->BeforePopup(aForm.popStok);
        return Kontrol<QAction>(&aForm, QStringLiteral("actHareketYeri"))->isEnabled();
    }
    // The screen's period.
    template <class T>
    static void donem(T &aForm, const QDate &aBas, const QDate &aBit)
    {
        Kontrol<TNorvik_cxDateEdit>(&aForm, QStringLiteral("edtBasTar"))->SetDate(aBas);
        Kontrol<TNorvik_cxDateEdit>(&aForm, QStringLiteral("edtBitTar"))->SetDate(aBit);
    }
    // "Hareketin Yerini Göster" opens one document: its kind, the values handed to it.
    void acar(TFStokRaporEkrani &aForm, int aFisTipi, const QStringList &aDegerler)
    {
        Kontrol<QAction>(&aForm, QStringLiteral("actHareketYeri"))->trigger();
        QCOMPARE(m_acilanlar.size(), 1);
        QCOMPARE(m_acilanlar.first().FisTipi, aFisTipi);
        QCOMPARE(m_acilanlar.first().Degerler, aDegerler);
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        TScriptRunner::Execute(m_db.db, objectsScript());
        stokraporfixture::fixture(m_db.db);
        // A reconciled swap with the pharmacy's wholesaler, in March.
        RowWriter w(m_db.db);
        w.insert("STOK_FIS", {{"ID", TakasFisi}, {"FIS_TIPI", 7}, {"TARIH", an(2024, 3, 20)}, {"CARI_ID", Depo},
                              {"NO", "T-1"}, {"CREATOR_USER_ID", 1}});
        w.insert("TAKAS", {{"STOK_FIS_ID", TakasFisi}, {"TAKAS_TIPI", 2}});
        w.insert("STOK_HAREKET", {{"ID", TakasSatiri}, {"STOK_FIS_ID", TakasFisi}, {"FIS_TIPI", 7}, {"HAREKET_TIPI", 2},
                                  {"STOK_ID", Isik}, {"ISLEM_TARIHI", an(2024, 3, 20)}, {"MIKTAR", 1.0}, {"FIYAT", 3.0},
                                  {"TUTAR", 3.0}, {"GIREN", 0.0}, {"CIKAN", 1.0}, {"FARK", -1.0}, {"GECICI", "F"},
                                  {"CREATOR_USER_ID", 1}});
        m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
        fixture::AktifKalfa(*m_setup);
        m_acici = Tools::HareketinYeriniGosterHook.Install([this](QObject *, TStokFisTipi aTip, TBStringList &aDegerler) {
            TAcilan a;
            a.FisTipi = int(aTip);
            for (int i = 0; i < aDegerler.Count(); ++i)
                a.Degerler << aDegerler.Strings(i);
            m_acilanlar << a;
        });
    }
    void cleanup()
    {
        m_acilanlar.clear();
        closeShownWindows();
    }
    void cleanupTestCase()
    {
        m_acici = THookRegistration();
        m_setup.reset();
        m_db.Close();
    }

    // The movement list: detail lines open their document on the line.
    void hareketListesi_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("fisTipi");
        QTest::addColumn<QStringList>("degerler");
        QTest::newRow("retail sale at 23:59") << 3 << int(sftPerakendeSatis)
                                              << QStringList{"ID=12", "LoadStokFisId=12", "LoadStokHareketId=3"};
        QTest::newRow("prescription") << 5 << int(sftReceteliSatis)
                                      << QStringList{"ID=14", "LoadStokFisId=14", "LoadStokHareketId=5"};
        QTest::newRow("reconciled swap") << int(TakasSatiri) << int(sftTakas)
                                         << QStringList{"LoadTakasTipi=2", "ID=40", "LoadStokFisId=40", "LoadStokHareketId=40"};
    }
    void hareketListesi()
    {
        QFETCH(int, satir);
        QFETCH(int, fisTipi);
        QFETCH(QStringList, degerler);
        TRecordedInteraction interaction;
        TFStokRapor_HareketListesi form;
        QVERIFY(showActive(&form));
        donem(form, QDate(2024, 3, 1), QDate(2024, 3, 31));
        raporAl(form);
        QCOMPARE(Kontrol<QAction>(&form, QStringLiteral("actHareketYeri"))->text(), QStringLiteral("Hareketin Yerini Göster"));
        QVERIFY(form.popStok->actions().contains(Kontrol<QAction>(&form, QStringLiteral("actHareketYeri"))));
        QVERIFY(satiraTikla(form, QStringLiteral("Id"), satir));
        QVERIFY(sunuluyor(form));
        acar(form, fisTipi, degerler);
    }

    // One line per product: no document to show; the same for an empty result.
    void hareketListesiTekKalem()
    {
        TRecordedInteraction interaction;
        TFStokRapor_HareketListesi form;
        QVERIFY(showActive(&form));
        donem(form, QDate(2024, 3, 1), QDate(2024, 3, 31));
        Kontrol<QComboBox>(&form, QStringLiteral("lcbListeTipi"))->setCurrentIndex(2);
        raporAl(form);
        QVERIFY(form.dsMain->rowCount() > 0);
        QVERIFY(satiraTikla(form, QStringLiteral("StokId"), int(Aspirin)));
        QVERIFY(!sunuluyor(form));
        // The detail list again: offered.
        Kontrol<QComboBox>(&form, QStringLiteral("lcbListeTipi"))->setCurrentIndex(0);
        raporAl(form);
        QVERIFY(satiraTikla(form, QStringLiteral("Id"), 2));
        QVERIFY(sunuluyor(form));
        // Nothing in the period: nothing focused, nothing offered.
        donem(form, QDate(2030, 1, 1), QDate(2030, 1, 31));
        raporAl(form);
        QCOMPARE(form.dsMain->rowCount(), 0);
        QVERIFY(!sunuluyor(form));
        QVERIFY(m_acilanlar.isEmpty());
    }

    // Profitability: by the row's line id, on the line.
    void satisKarlilik()
    {
        TRecordedInteraction interaction;
        TFStokRapor_SatisKarlilik form;
        QVERIFY(showActive(&form));
        donem(form, QDate(2024, 3, 1), QDate(2024, 3, 1));
        raporAl(form);
        QVERIFY(satiraTikla(form, QStringLiteral("Id"), 2));
        QVERIFY(sunuluyor(form));
        acar(form, int(sftPerakendeSatis), QStringList{"ID=11", "LoadStokFisId=11", "LoadStokHareketId=2"});
    }

    // Sales analysis: by the row's movement line, the document alone.
    void satisAnalizi()
    {
        TRecordedInteraction interaction;
        TFStokRapor_SatisAnalizListesi form;
        QVERIFY(showActive(&form));
        donem(form, QDate(2024, 3, 1), QDate(2024, 3, 31));
        Kontrol<QComboBox>(&form, QStringLiteral("lcbIslemYeri"))->setCurrentIndex(2);
        raporAl(form);
        QVERIFY(satiraTikla(form, QStringLiteral("StokHareketId"), 5));
        QVERIFY(sunuluyor(form));
        acar(form, int(sftReceteliSatis), QStringList{"ID=14"});
    }

    // A line deleted since the query: said so, nothing opened.
    void silinmisHareket()
    {
        TFStokRapor_SatisKarlilik form;
        QVERIFY(showActive(&form));
        TRecordedInteraction interaction;
        form.HareketinYeriniGoster(999999, true);
        QCOMPARE(interaction.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Hareket bulunamadı. Silinmiş olabilir.")});
        QVERIFY(m_acilanlar.isEmpty());
    }

    // Without the program's document opener the item is not offered.
    void acicisiz()
    {
        const THookRegistration bos = Tools::HareketinYeriniGosterHook.Install({});
        TRecordedInteraction interaction;
        TFStokRapor_SatisKarlilik form;
        QVERIFY(showActive(&form));
        donem(form, QDate(2024, 3, 1), QDate(2024, 3, 1));
        raporAl(form);
        QVERIFY(satiraTikla(form, QStringLiteral("Id"), 2));
        QVERIFY(!sunuluyor(form));
    }
};

QTEST_MAIN(TestHareketinYeri)
#include "tst_hareketinyeri.moc"
