// The retail sale window on a real database, driven by scanner keys and the
// keyboard: three products (one pack with its serial), a split payment, F2
// to the stand-in cash register; the stock, serial and account movements
// that stay; a failed print keeps the sale; the barcode list of the price
// check; the cash-register dialogs and the sale list.

#include "data/ResmiFaturaDto.h"
#include "stock/StokFisSeriBilgileri.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/stock/StockFixture.h"

#include "common/ToolsSettings.h"
#include "common/widgets/ProgressForms.h"
#include "common/widgets/WidgetInteraction.h"
#include "data/AppManager.h"
#include "data/Cari.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Fatura.h"
#include "data/KullaniciService.h"
#include "data/ProgramParametreleri.h"
#include "data/StokDepartman.h"
#include "data/DovizService.h"
#include "retail/OkcTools.h"
#include "db/SeriBilgileriRaporu.h"
#include "ui/FormResult.h"
#include "ui/FRepoSecim.h"
#include <QTimer>
#include "stock/ITSIslemleriDto.h"
#include "stock/TakipIstemcileri.h"
#include "retail/forms/FOkcDepartmanListesi.h"
#include "retail/forms/FOkcQrCodeReader.h"
#include "retail/forms/FPerakendeSatis.h"
#include "prescription/UrunOneri.h"
#include "retail/forms/FPerakendeSatisSec.h"
#include "retail/forms/PerakendePencereleri.h"
#include "tests/report/GonderilenTasarim.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/OkcStandin.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoInput.h"
#include "invoice/FaturaService.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "common/BStringList.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"

#include <QApplication>
#include <QClipboard>
#include <QScopeGuard>
#include <QToolButton>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <tuple>
#include <QLineEdit>
#include <QPushButton>

using namespace kalmora::test;
using kalmora::ui::TGridModel;

namespace {

const QString GS(QChar(0x1D));
const QString kAspirin = QStringLiteral("8690000000011");
const QString kParol = QStringLiteral("8690000000028");
const QString kKrem = QStringLiteral("8690000000035");

QString paket(const QString &aBarkod, const QString &aSeri)
{
    return QStringLiteral("010") + aBarkod + QStringLiteral("21") + aSeri + GS + QStringLiteral("17300630")
        + QStringLiteral("10LOT1");
}

// The drug-tracking client, stood in for: notes the sale's packs and accepts them.
class TKayitliIts : public IItsIslemleriService {
public:
    QStringList Cagrilar;
    QStringList Seriler;
    bool ITSKontrol() override { return true; }
    void Alis_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("Alis"), d); }
    void AlisIade_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("AlisIade"), d); }
    void Satis_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("Satis"), d); }
    void SatisIptal_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("SatisIptal"), d); }
    void DevirSatis_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("DevirSatis"), d); }
    void DevirIptal_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("DevirIptal"), d); }
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &d, const QString &) override { kaydet(QStringLiteral("Deak"), d); }
    void UrunDogrulama(TITSIslemleriDto &) override {}
    void DeaktivasyonIptal_ITSOnay(TITSIslemleriDto &, const QString &) override {}
    void Login(TITSIslemleriDto &) override {}

private:
    void kaydet(const QString &ad, TITSIslemleriDto &d)
    {
        Cagrilar << ad;
        d.ITSBildirimID = QStringLiteral("B1");
        for (auto &i : d.SeriItems) {
            Seriler << i->SeriNo;
            i->ItsBildirim = true;
            i->Cevaplandi = true;
        }
    }
};

// The report preview of the report library, stood in for: notes what it was given.
struct TOnizleme {
    int Acilma = 0;
    QString Bolum;
    bool Yazici = false;
    QList<TRaporVeriSeti> VeriSetleri;
};
TOnizleme gOnizleme;

class TFTestRaporOnizleme : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString RaporBolumAdi MEMBER FBolum)
    Q_PROPERTY(QString RaporTasarimAdi MEMBER FTasarim)
    Q_PROPERTY(bool AskForTasarimAdi MEMBER FSor)
    Q_PROPERTY(bool UsePrinter MEMBER FYazici)
    Q_PROPERTY(QString PrinterName MEMBER FYaziciAdi)
    Q_PROPERTY(bool WhatsappButtonVisible MEMBER FWhatsapp)
    Q_PROPERTY(quintptr DatasetsPointer MEMBER FVeri)
public:
    explicit TFTestRaporOnizleme(QWidget *aOwner) : TFRepoForm(aOwner) {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        gOnizleme = {gOnizleme.Acilma + 1, FBolum, FYazici, *reinterpret_cast<const QList<TRaporVeriSeti> *>(FVeri)};
        QTimer::singleShot(0, this, [this] { SetModalResult(FormResultCode::Ok); });
    }

private:
    QString FBolum, FTasarim, FYaziciAdi;
    bool FSor = false, FYazici = false, FWhatsapp = true;
    quintptr FVeri = 0;
};

// The product list of the selection library, stood in for: picks one product.
int gSecilen = 0;
class TFTestStokSec : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFTestStokSec(QWidget *aOwner) : TFRepoSecim(aOwner) {}
    void LoadBrowseList(bool) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoSecim::showEvent(aEvent);
        QTimer::singleShot(0, this, [this] {
            SelectionResult()->SelectedItems() << gSecilen;
            SelectionResult()->SetResult(FormResultCode::Ok);
            SetModalResult(FormResultCode::Ok);
        });
    }
};

// The personal-invoice window, stood in for: notes what it was opened with.
struct TSahisFaturasi {
    int Acilma = 0;
    int FisTipi = 0;
    int CariId = 0;
    QVariantList Satirlar;
};
TSahisFaturasi gSahis;
// The drug-information suggestion window, stood in for: notes the
// suggestions it was given and hands back gOneriSecimi.
struct TOneriAcilisi {
    int Acilma = 0;
    int Oneri = 0;
};
TOneriAcilisi gOneri;
int gOneriSecimi = -1;

class TFTestStokOneri : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr OneriListPointer MEMBER FListe)
public:
    explicit TFTestStokOneri(QWidget *aOwner) : TFRepoHareket(aOwner) {}
    void NewEntity() override {}
    void LoadEntity(int) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoHareket::showEvent(aEvent);
        const auto *l = reinterpret_cast<const QList<UrunOneri::TOneri> *>(FListe);
        gOneri = {gOneri.Acilma + 1, l ? int(l->size()) : -1};
        FormResult()->SetValue(QStringLiteral("StokId"), gOneriSecimi);
        QTimer::singleShot(0, this, [this] { SetModalResult(FormResultCode::Ok); close(); });
    }

private:
    quintptr FListe = 0;
};

class TFTestResmiFatura : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int OwnerStokFisTipi MEMBER FFisTipi)
    Q_PROPERTY(int SelectedCariID MEMBER FCari)
    Q_PROPERTY(quintptr ResmiFaturaHareketDtoListPointer READ Liste WRITE SetListe)
public:
    explicit TFTestResmiFatura(QWidget *aOwner) : TFRepoHareket(aOwner) {}
    void NewEntity() override {}
    void LoadEntity(int) override {}
    quintptr Liste() const { return 0; }
    // Takes the list over, as the invoice window does, and keeps its lines as maps.
    void SetListe(quintptr aListe)
    {
        const std::unique_ptr<std::vector<TResmiFaturaHareketDto>> l(
            reinterpret_cast<std::vector<TResmiFaturaHareketDto> *>(aListe));
        FSatirlar.clear();
        if (l)
            for (const TResmiFaturaHareketDto &d : *l)
                FSatirlar << QVariantMap{{QStringLiteral("StokId"), d.StokId}, {QStringLiteral("Aciklama"), d.Aciklama},
                                         {QStringLiteral("Miktar"), d.Miktar}, {QStringLiteral("KdvOrani"), d.KdvOrani},
                                         {QStringLiteral("Fiyat"), d.Fiyat}};
    }

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoHareket::showEvent(aEvent);
        gSahis = {gSahis.Acilma + 1, FFisTipi, FCari, FSatirlar};
        QTimer::singleShot(0, this, [this] { SetModalResult(FormResultCode::Ok); close(); });
    }

private:
    int FFisTipi = 0, FCari = 0;
    QVariantList FSatirlar;
};

// The private-prescription dialog, stood in for: takes every line it is given
// off the sale (as a prescription would) and answers 1; a coloured drug
// (no lines) it only counts.
struct TOzelRecete {
    int Acilma = 0;
    int FaturaId = 0;
    QList<int> Satirlar;
    bool Renkli = false;
};
TOzelRecete gOzel;
class TFTestOzelRecete : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(quintptr faturaServicePointer MEMBER FServis)
    Q_PROPERTY(int FaturaId MEMBER FFaturaId)
    Q_PROPERTY(quintptr StokHareketIdListPointer MEMBER FSatirlar)
    Q_PROPERTY(int HastaId MEMBER FHasta)
    Q_PROPERTY(bool RenkliReceteGonderim MEMBER FRenkli)
    Q_PROPERTY(int RecStokId MEMBER FRecStok)
    Q_PROPERTY(QString RRKarekod MEMBER FKarekod)
public:
    explicit TFTestOzelRecete(QWidget *aOwner) : TFRepoInput(aOwner) {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        const QList<int> satirlar = FSatirlar ? *reinterpret_cast<const QList<int> *>(FSatirlar) : QList<int>();
        gOzel = {gOzel.Acilma + 1, FFaturaId, satirlar, FRenkli};
        if (FSatirlar) {
            auto *servis = reinterpret_cast<TFaturaService *>(FServis);
            for (int id : satirlar)
                servis->DeleteStokHareketiById(id);
            servis->Save();
        }
        FormResult()->SetResult(1);
        QTimer::singleShot(0, this, [this] { SetModalResult(FormResultCode::Ok); close(); });
    }

private:
    quintptr FServis = 0, FSatirlar = 0;
    int FFaturaId = 0, FHasta = 0, FRecStok = 0;
    QString FKarekod;
    bool FRenkli = true;
};

// The serial list of the selection library, stood in for: picks the packs it is told.
QList<int> gSeriler;
int gSeriMax = 0;
class TFTestStokSeriSec : public TFRepoSecim {
    Q_OBJECT
    Q_PROPERTY(int StokID MEMBER FStok)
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
        gSeriMax = FMax;
        QTimer::singleShot(0, this, [this] {
            SelectionResult()->SelectedItems() << gSeriler;
            SelectionResult()->SetResult(FormResultCode::Ok);
            SetModalResult(FormResultCode::Ok);
        });
    }

private:
    int FStok = 0, FMax = 0;
    bool FPerakende = false;
    quintptr FSecilmis = 0;
};

enum { fTransientId, fId, fStokId, fBarkod, fUrunAdi, fKdvOrani, fMiktar, fBrutFiyat, fIndirimliFiyat, fTutar, fIskonto1,
       fIskontoTutar1 };

} // namespace

class tst_PerakendeSatis : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    std::shared_ptr<TInteractionRecord> m_record;
    std::unique_ptr<Tools::TInteractionScope> m_scope;
    std::unique_ptr<TOkcStandin> m_standin;
    int m_aspirin = 0, m_parol = 0, m_krem = 0, m_seri = 0, m_seri2 = 0, m_perakende = 0;

    std::unique_ptr<TFPerakendeSatis> Ac(const QVariantList &aParametreler = {})
    {
        auto form = TFRepoForm::CreateAndSetupForm<TFPerakendeSatis>(nullptr, aParametreler);
        form->NewEntity();
        if (!showActive(form.get()))
            return nullptr;
        return form;
    }
    static QLineEdit *Barkod(TFPerakendeSatis &f) { return f.findChild<QLineEdit *>(QStringLiteral("edtBarkod")); }
    static TNorvik_cxCurrencyEdit *Alan(TFPerakendeSatis &f, const char *aAd)
    {
        return f.findChild<TNorvik_cxCurrencyEdit *>(QString::fromLatin1(aAd));
    }
    double Sayi(const QString &sql, const QVariantList &p = {}) { return d.Value(sql, p).toDouble(); }
    // One more ASPİRİN pack on hand.
    int YeniPaket(const QString &aSeri)
    {
        const QDateTime dun(QDate::currentDate().addDays(-1), QTime(9, 0));
        const int fis = d.Fis(11, dun);
        const int giris = d.Hareket(fis, m_aspirin, 11, 1, 1, dun);
        const int seri = d.Seri(m_aspirin, aSeri, 1, 11, stockfx::at(2030, 6, 30), QStringLiteral("LOT1"),
                                {{"BARKOD", kAspirin}});
        d.SeriHareket(seri, giris, 11, 1);
        return seri;
    }
    static void Yaz(TNorvik_cxCurrencyEdit *aAlan, const QString &aMetin)
    {
        aAlan->setFocus();
        retypeText(aAlan, aMetin);
        QTest::keyClick(aAlan, Qt::Key_Tab);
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
        fixture::SetRights(fixture::SectionRights(
            {QStringLiteral("satışlar.perakendesatışlar"), QStringLiteral("satışlar.perakendesatışlar.günceltarih")}));

        auto c = std::make_unique<TCari>();
        c->SetHesapUnvani(QStringLiteral("PERAKENDE MÜŞTERİ"));
        c->SetKod(QStringLiteral("Perakende"));
        m_perakende = m_setup->Save(std::move(c)).Id();
        auto dep = std::make_unique<TStokDepartman>();
        dep->SetAdi(QStringLiteral("İLAÇ"));
        dep->SetKdvOrani(10);
        dep->SetNo(1);
        const int departman = m_setup->Save(std::move(dep)).Id();
        d.BelgeNumarasi(QStringLiteral("TFatura.sftPerakendeSatis"), QStringLiteral("PS"));
        const QDateTime dun = QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0));
        m_aspirin = d.Urun(kAspirin, QStringLiteral("ASPİRİN"), 0, {{"DEPARTMAN_ID", departman}});
        m_parol = d.Urun(kParol, QStringLiteral("PAROL"), 0, {{"DEPARTMAN_ID", departman}});
        m_krem = d.Urun(kKrem, QStringLiteral("KREM"), 0, {{"DEPARTMAN_ID", departman}, {"STOK_TIPI", 2}});
        d.Fiyat(m_aspirin, sfytSatis, dun, 30);
        d.Fiyat(m_parol, sfytSatis, dun, 20);
        d.Fiyat(m_krem, sfytSatis, dun, 15);
        const int fis = d.Fis(11, dun);
        const int giris = d.Hareket(fis, m_aspirin, 11, 1, 5, dun);
        m_seri = d.Seri(m_aspirin, QStringLiteral("SER1"), 1, 11, stockfx::at(2030, 6, 30), QStringLiteral("LOT1"));
        d.SeriHareket(m_seri, giris, 11, 1);
        m_seri2 = d.Seri(m_aspirin, QStringLiteral("SER2"), 1, 11, stockfx::at(2030, 6, 30), QStringLiteral("LOT1"));
        d.SeriHareket(m_seri2, giris, 11, 1);
        d.Hareket(fis, m_parol, 11, 1, 5, dun);
        d.Hareket(fis, m_krem, 11, 1, 5, dun);
        QVERIFY(TAppManager::GetInstance().EczaneParametreleriniYukle());
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleriniYukle();
        QVERIFY(p);
        p->UseOKCPerakende = true;
        p->OkcMaxFisTutari = 4400;

        m_kancalar << PerakendePencereleri::Register();
        QDir(OkcTools::GetOkcXmlPath()).removeRecursively();
        QDir().mkpath(Tools::GetProgramConfigPath());
        Tools::WriteIni(Tools::GetProgramConfigPath() + QStringLiteral("OKC.ini"), QStringLiteral("Settings"),
                        QStringLiteral("IsConnectedThisComputer"), QStringLiteral("True"));
        m_standin = std::make_unique<TOkcStandin>(QStringLiteral("okc-standin-pencere"), OkcTools::GetOkcPath(),
                                                  OkcTools::GetOkcXmlPath());
        m_standin->Ayarla(QStringLiteral("Departmanlar"), QStringLiteral("1;İLAÇ;10|2;GENEL;20"));
    }
    void init()
    {
        m_record = std::make_shared<TInteractionRecord>();
        m_scope = std::make_unique<Tools::TInteractionScope>(std::make_unique<TRecordingInteraction>(m_record));
        m_standin->Ayarla(QStringLiteral("Cevap"), QStringLiteral("done"));
    }
    void cleanup()
    {
        closeShownWindows();
        m_scope.reset();
    }
    void cleanupTestCase()
    {
        QVERIFY(m_standin->Kapat());
        m_standin.reset();
        m_kancalar.Reset();
        m_setup.reset();
        d.Close();
        m_db.Close();
    }

    void registered()
    {
        const TWindowRegistry &r = TWindowRegistry::Instance();
        QCOMPARE(r.SectionCode(QStringLiteral("TFPerakendeSatis")), QStringLiteral("satışlar.perakendesatışlar"));
        for (const char *sinif : {"TFPerakendeSatisSec", "TFOkcDepartmanListesi", "TFOkcQrCodeReader"})
            QVERIFY(r.IsRegistered(QString::fromLatin1(sinif)));
        QVERIFY(OkcTools::GetOkcXmlPath().startsWith(Tools::GetProgramDataPath()));
    }

    // Three products by scanner keys, cash 40 and card 25, F2: printed on the
    // register, and the movements of a printed sale stay.
    void sellsThreeProductsAndPrints()
    {
        auto form = Ac();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Perakende Satış"));
        QVERIFY(Barkod(*form)->hasFocus());
        scan(Barkod(*form), paket(kAspirin, QStringLiteral("SER1")));
        scan(Barkod(*form), kParol);
        scan(Barkod(*form), kKrem);
        TGridModel *s = form->Satirlar();
        QCOMPARE(s->rowCount(), 3);
        QCOMPARE(s->Value(0, fUrunAdi).toString(), QStringLiteral("ASPİRİN"));
        QCOMPARE(s->Value(2, fTutar).toDouble(), 15.0);
        const int fisId = form->Service().Entity()->Id();
        QVERIFY(fisId > 0); // every line saves the sale
        QCOMPARE(Alan(*form, "cedHastaninOdeyecegiTutar")->Value().toDouble(), 65.0);
        QCOMPARE(Alan(*form, "cedNakitTahsilatTutari")->Value().toDouble(), 65.0);
        // Not printed yet: nothing has left the stock.
        QCOMPARE(Sayi(QStringLiteral("SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = ?"), {m_aspirin}), 5.0);

        Yaz(Alan(*form, "cedNakitTahsilatTutari"), QStringLiteral("40"));
        Yaz(Alan(*form, "cedKrediKartiylaTahsilatTutari"), QStringLiteral("25"));
        QCOMPARE(Alan(*form, "cedNakitTahsilatTutari")->Value().toDouble(), 40.0);
        QVERIFY(pressF2(form.get()));
        QTRY_VERIFY_WITH_TIMEOUT(form->Service().Entity()->Id() != fisId, 10000);
        QVERIFY(m_record->Texts(QStringLiteral("notification")).contains(QStringLiteral("Fiş yazdırma başarılı.|Fiş yazdırıldı")));
        QCOMPARE(m_standin->Okunanlar().size(), 1);

        QCOMPARE(d.Value(QStringLiteral("SELECT OKC_STATE FROM STOK_FIS WHERE ID = ?"), {fisId}).toInt(), int(okcYazdirildi));
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND GECICI = 'F'"), {fisId})
                     .toInt(),
                 3);
        for (int stok : {m_aspirin, m_parol, m_krem})
            QCOMPARE(Sayi(QStringLiteral("SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = ?"), {stok}), 4.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = ?"), {m_seri}).toInt(), int(smdtCikmis));
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET h ON h.ID = "
                                        "m.STOK_HAREKET_ID WHERE h.STOK_FIS_ID = ? AND m.SERI_MIAD_ID = ?"),
                         {fisId, m_seri})
                     .toInt(),
                 1);
        QCOMPARE(Sayi(QStringLiteral("SELECT TUTAR FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND FIS_TIPI = ?"),
                      {fisId, int(ckbNakitTahsilat)}),
                 40.0);
        QCOMPARE(Sayi(QStringLiteral("SELECT TUTAR FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND FIS_TIPI = ?"),
                      {fisId, int(ckbKrediKartiylaTahsilat)}),
                 25.0);
        QCOMPARE(Sayi(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {fisId}), 65.0);

        // The printed sale takes no change.
        form->LoadEntity(fisId);
        QVERIFY(!form->findChild<QWidget *>(QStringLiteral("gbxOdeme"))->isEnabled());
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Hata"), QStringLiteral("Yazdırılan fişte değişiklik yapılamaz!"));
        scan(Barkod(*form), kParol);
        QVERIFY(dialogs.waitAllAnswered());
        QCOMPARE(form->Satirlar()->rowCount(), 3);
    }

    // The register refuses: the sale stays on screen, its lines temporary,
    // and the register's departments are shown.
    void failedPrintKeepsTheSale()
    {
        m_standin->Ayarla(QStringLiteral("Cevap"), QStringLiteral("fail"));
        auto form = Ac();
        QVERIFY(form);
        scan(Barkod(*form), kParol);
        const int fisId = form->Service().Entity()->Id();
        QVERIFY(pressF2(form.get()));
        QTRY_VERIFY_WITH_TIMEOUT(m_record->Texts(QStringLiteral("message"))
                                     .contains(QStringLiteral("Fiş yazdırma başarısız.|Kağıt bitti")),
                                 10000);
        QCOMPARE(form->Service().Entity()->Id(), fisId);
        QCOMPARE(form->Service().Entity()->OkcState(), okcYazdirmaHatasi);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND GECICI = 'T'"), {fisId})
                     .toInt(),
                 1);
        QTRY_VERIFY(acikPencere<TFOkcDepartmanListesi>());
        TFOkcDepartmanListesi *liste = acikPencere<TFOkcDepartmanListesi>();
        QTRY_COMPARE(liste->Departmanlar()->rowCount(), 2);
        QCOMPARE(liste->Departmanlar()->Value(1, 2).toDouble(), 20.0);
        QCOMPARE(liste->Departmanlar()->Column(0).Caption, QStringLiteral("Departman No"));
    }

    // At 1024×768 (the window as the main window's work area holds it) the
    // lines grid takes the room: eight lines and the whole payment block
    // with its save button are in sight without scrolling.
    void fitsTheSmallScreen_data()
    {
        QTest::addColumn<QSize>("boyut");
        QTest::newRow("1024x768") << QSize(1024, 600);
        QTest::newRow("1366x768") << QSize(1366, 600);
    }
    void fitsTheSmallScreen()
    {
        QFETCH(QSize, boyut);
        auto form = Ac();
        QVERIFY(form);
        form->resize(boyut);
        scan(Barkod(*form), kParol);
        QTRY_COMPARE(form->size(), boyut);
        QApplication::processEvents();
        kalmora::ui::TNorvik_cxGrid *grid = form->MasterGrid();
        QVERIFY(grid->rowHeight(0) > 0);
        QVERIFY2(grid->viewport()->height() >= 8 * grid->rowHeight(0),
                 qPrintable(QStringLiteral("%1 px for lines of %2 px").arg(grid->viewport()->height()).arg(grid->rowHeight(0))));
        const QRect pencere = form->rect();
        for (const char *ad : {"gbxOdeme", "btnSaveFatura", "cedVeresiyeTutari", "lblAlinanTutar"}) {
            auto *w = form->findChild<QWidget *>(QString::fromLatin1(ad));
            QVERIFY2(w && w->isVisible(), ad);
            const QRect yer(w->mapTo(form.get(), QPoint(0, 0)), w->size());
            QVERIFY2(pencere.contains(yer), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(QLatin1String(ad))
                                                          .arg(yer.x()).arg(yer.y()).arg(yer.width()).arg(yer.height())));
        }
    }

    // A failed print of a sale paid in cash and by card: the sale is kept,
    // the fields show the stored collections (never the cash worked out
    // again over the card) and the notification says it was kept.
    void failedPrintShowsTheStoredPayment()
    {
        m_standin->Ayarla(QStringLiteral("Cevap"), QStringLiteral("fail"));
        auto form = Ac();
        QVERIFY(form);
        scan(Barkod(*form), kAspirin);
        scan(Barkod(*form), kParol);
        scan(Barkod(*form), kKrem);
        QCOMPARE(Alan(*form, "cedHastaninOdeyecegiTutar")->Value().toDouble(), 65.0);
        Yaz(Alan(*form, "cedNakitTahsilatTutari"), QStringLiteral("40"));
        Yaz(Alan(*form, "cedKrediKartiylaTahsilatTutari"), QStringLiteral("25"));
        const int fisId = form->Service().Entity()->Id();
        QVERIFY(pressF2(form.get()));
        QTRY_VERIFY_WITH_TIMEOUT(m_record->Texts(QStringLiteral("message"))
                                     .contains(QStringLiteral("Fiş yazdırma başarısız.|Kağıt bitti")),
                                 10000);
        QCOMPARE(form->Service().Entity()->Id(), fisId);
        QCOMPARE(m_record->Texts(QStringLiteral("notification")),
                 QStringList{QStringLiteral("Fiş yazdırma başarısız.|") + TFOkcDepartmanListesi::SatisSaklandiMetni()});
        const double nakit = Sayi(QStringLiteral("SELECT TUTAR FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND FIS_TIPI = ?"),
                                  {fisId, int(ckbNakitTahsilat)});
        const double kart = Sayi(QStringLiteral("SELECT TUTAR FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND FIS_TIPI = ?"),
                                 {fisId, int(ckbKrediKartiylaTahsilat)});
        QCOMPARE(nakit, 40.0);
        QCOMPARE(kart, 25.0);
        QCOMPARE(Alan(*form, "cedNakitTahsilatTutari")->Value().toDouble(), nakit);
        QCOMPARE(Alan(*form, "cedKrediKartiylaTahsilatTutari")->Value().toDouble(), kart);
        QCOMPARE(Alan(*form, "cedHastaninOdeyecegiTutar")->Value().toDouble(), 65.0);
        QTRY_VERIFY(acikPencere<TFOkcDepartmanListesi>());
    }

    // The register does not answer: the wait runs on a worker behind the
    // progress window, the program's timers keep running, and its stop
    // button, pressed by key, ends the wait as a failed print that keeps
    // the sale with its lines temporary.
    void registerWaitStopsOnTheStopButton()
    {
        m_standin->Ayarla(QStringLiteral("Cevap"), QStringLiteral("none"));
        Tools::TInteractionScope pencereler(std::make_unique<TWidgetInteraction>());
        auto form = Ac();
        QVERIFY(form);
        scan(Barkod(*form), kParol);
        const int fisId = form->Service().Entity()->Id();
        QVERIFY(fisId > 0);
        const int okunan = m_standin->Okunanlar().size();

        int tik = 0;
        QTimer saat;
        connect(&saat, &QTimer::timeout, this, [&] { ++tik; });
        saat.start(10);
        QPointer<TFProgress> ilerleme;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Lütfen bekleyiniz"), QString(),
                       [&](QWidget *w) { ilerleme = qobject_cast<TFProgress *>(w); });
        dialogs.expect(QStringLiteral("Fiş yazdırma başarısız."), QStringLiteral("İşlem kullanıcı tarafından sonlandırıldı."));
        dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Programdaki departman tanımı cihazdaki ile uyumsuz!"),
                       QStringLiteral("No"));
        // Once the register has read the request the answer is awaited: a
        // few ticks of the program's timer later the stop key goes in (or
        // after ten seconds at most, which fails the test).
        int bekleyenTik = -1;
        bool durduruldu = false;
        bool zamanAsimi = false;
        QString bilgi;
        QElapsedTimer sure;
        QTimer dur;
        connect(&dur, &QTimer::timeout, this, [&] {
            if (!ilerleme || !ilerleme->isVisible())
                return;
            if (!sure.isValid())
                sure.start();
            const bool bekliyor = m_standin->Okunanlar().size() > okunan
                && ilerleme->lblInfo->text() == QStringLiteral("Satış OKC Cihazına iletildi. Cevap bekleniyor.");
            if (bekliyor && bekleyenTik < 0)
                bekleyenTik = tik;
            const bool yeterli = bekliyor && tik >= bekleyenTik + 5;
            if (!yeterli && sure.elapsed() < 10000)
                return;
            dur.stop();
            zamanAsimi = !yeterli;
            bilgi = ilerleme->lblInfo->text();
            ilerleme->btnAbort->setFocus();
            QTest::keyClick(ilerleme->btnAbort, Qt::Key_Space);
            durduruldu = true;
        });
        dur.start(20);
        QVERIFY(pressF2(form.get()));
        QVERIFY(dialogs.waitAllAnswered());
        QVERIFY(durduruldu);
        QVERIFY2(!zamanAsimi, qPrintable(bilgi));
        QVERIFY(tik >= bekleyenTik + 5);
        QVERIFY(!ilerleme); // the progress window is gone with the wait
        QCOMPARE(form->Service().Entity()->Id(), fisId);
        QCOMPARE(form->Service().Entity()->OkcState(), okcYazdirmaHatasi);
        QCOMPARE(d.Value(QStringLiteral("SELECT OKC_STATE FROM STOK_FIS WHERE ID = ?"), {fisId}).toInt(),
                 int(okcYazdirmaHatasi));
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND GECICI = 'T'"), {fisId})
                     .toInt(),
                 1);
    }

    // What the price check hands over: the listed price, the card price,
    // an item that does not read is named.
    void barcodeListOfThePriceCheck()
    {
        auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("\"%1=2|12,5\",%2=1,=abc").arg(kParol, kKrem)});
        QVERIFY(form);
        TGridModel *s = form->Satirlar();
        QCOMPARE(s->rowCount(), 2);
        QCOMPARE(s->Value(0, fMiktar).toDouble(), 2.0);
        QCOMPARE(s->Value(0, fIndirimliFiyat).toDouble(), 12.5);
        QCOMPARE(s->Value(1, fIndirimliFiyat).toDouble(), 15.0);
        QCOMPARE(m_record->Texts(QStringLiteral("message")).size(), 1);
        QVERIFY(m_record->Texts(QStringLiteral("message")).first().contains(QStringLiteral("\"=abc\" okunamadı")));
    }

    // 80 of 100 in cash on the retail account: the 20 become the discount.
    void shortfallIsTheDiscount()
    {
        auto form = Ac();
        QVERIFY(form);
        for (int i = 0; i < 5; ++i)
            scan(Barkod(*form), kParol);
        QCOMPARE(form->Satirlar()->Value(0, fMiktar).toDouble(), 5.0);
        Yaz(Alan(*form, "cedNakitTahsilatTutari"), QStringLiteral("80"));
        QVERIFY(pressF2(form.get()));
        QTRY_VERIFY_WITH_TIMEOUT(m_record->Texts(QStringLiteral("notification")).size() == 1, 10000);
        QVERIFY(m_record->Texts(QStringLiteral("message"))
                    .contains(QStringLiteral("Hata|Tahsilat toplamı ile satış toplam tutarı arasındaki fark iskontoya "
                                             "atılacaktır.")));
        QCOMPARE(Sayi(QStringLiteral("SELECT ISKONTO_TUTAR_1 FROM STOK_FIS WHERE FIS_TIPI = 2 ORDER BY ID DESC LIMIT 1")),
                 20.0);
    }

    // Keypad plus and minus keep the unit discount; a deleted line leaves
    // the stored sale too; a line of a printed sale stays, with the reason.
    void linesChangeAndDelete()
    {
        auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("%1=2|18").arg(kParol)});
        QVERIFY(form);
        TGridModel *s = form->Satirlar();
        QCOMPARE(s->Value(0, fMiktar).toDouble(), 2.0);
        kalmora::ui::TNorvik_cxGrid *grid = form->MasterGrid();
        grid->setFocus();
        grid->setCurrentIndex(s->index(0, fMiktar));
        QTest::keyClick(grid, Qt::Key_Plus, Qt::KeypadModifier);
        QTRY_COMPARE(s->Value(0, fMiktar).toDouble(), 3.0);
        const int fisId = form->Service().Entity()->Id();
        QCOMPARE(Sayi(QStringLiteral("SELECT ISKONTO_TUTAR_1 FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fisId}), 6.0);
        QCOMPARE(Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fisId}), 3.0);

        scan(Barkod(*form), kKrem);
        QCOMPARE(s->rowCount(), 2);
        QVERIFY(s->DeleteShown(1));
        QTRY_COMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fisId}).toInt(), 1);
        QTRY_COMPARE(s->rowCount(), 1);

        QVERIFY(pressF2(form.get()));
        QTRY_VERIFY_WITH_TIMEOUT(form->Service().Entity()->Id() != fisId, 10000);
        form->LoadEntity(fisId);
        m_record->Entries.clear();
        QVERIFY(!s->DeleteShown(0));
        QCOMPARE(m_record->Texts(QStringLiteral("message")).value(0).section(u'|', 1),
                 QStringLiteral("Yazdırılan fişte değişiklik yapılamaz!"));
        QTRY_COMPARE(s->rowCount(), 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fisId}).toInt(), 1);
    }

    // Opened by the price check in another user's name: the sale is that
    // user's, and the active user stays.
    void saleInTheNameOfAnotherUser()
    {
        TKullanici *satici = fixture::NewKullanici(*m_setup, QStringLiteral("satici"), QStringLiteral("x"),
                                                   TAppManager::GetInstance().AktifKullanici()->Rol());
        const int aktif = TAppManager::GetInstance().AktifKullanici()->Id();
        auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("%1=1").arg(kParol), QStringLiteral("KullaniciId"),
                        satici->Id()});
        QVERIFY(form);
        const int fisId = form->Service().Entity()->Id();
        QCOMPARE(d.Value(QStringLiteral("SELECT CREATOR_USER_ID FROM STOK_FIS WHERE ID = ?"), {fisId}).toInt(), satici->Id());
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Id(), aktif);
    }

    // "Onay" sends the sale's packs through the drug-tracking client and
    // keeps the result on the serial movement.
    void itsButtonNotifiesThePacks()
    {
        TKayitliIts *its = nullptr;
        const THookRegistration kayit = TakipIstemcileri::ItsIslemleriServiceFactory.Install([&its] {
            auto f = std::make_unique<TKayitliIts>();
            its = f.get();
            return std::unique_ptr<IItsIslemleriService>(std::move(f));
        });
        auto form = Ac();
        QVERIFY(form);
        scan(Barkod(*form), paket(kAspirin, QStringLiteral("SER2")));
        QVERIFY(form->Service().Entity()->Id() > 0);
        QAction *onay = form->findChild<QAction *>(QStringLiteral("btnItsOnay"));
        QVERIFY(onay);
        onay->trigger();
        QTRY_VERIFY(its && !its->Cagrilar.isEmpty());
        QCOMPARE(its->Cagrilar, QStringList{QStringLiteral("Satis")});
        QCOMPARE(its->Seriler, QStringList{QStringLiteral("SER2")});
        QVERIFY(m_record->Texts(QStringLiteral("question")).value(0).contains(QStringLiteral("İTS Onay işlemi yapılacaktır.")));
        QVERIFY(m_record->Texts(QStringLiteral("notification")).contains(QStringLiteral("İTS Bildirimi|İTS Bildirim Başarılı!")));
        QCOMPARE(d.Value(QStringLiteral("SELECT ITSBILDIRIM FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = ? AND HAREKET_FIS_TIPI = 2"), {m_seri2})
                     .toString(),
                 QStringLiteral("T"));
    }

    // The register on another computer: the sale goes on hold with its
    // information receipt, its lines temporary.
    void registerElsewherePutsTheSaleOnHold()
    {
        const THookRegistration onizleme = PencereKaydet<TFTestRaporOnizleme>(QStringLiteral("TFRaporOnizleme"));
        const QString ini = Tools::GetProgramConfigPath() + QStringLiteral("OKC.ini");
        Tools::WriteIni(ini, QStringLiteral("Settings"), QStringLiteral("IsConnectedThisComputer"), QStringLiteral("False"));
        auto form = Ac();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Geçici Perakende Satış"));
        QVERIFY(!form->findChild<QWidget *>(QStringLiteral("gbxOdeme"))->isEnabled());
        QCOMPARE(form->findChild<QPushButton *>(QStringLiteral("btnSaveFatura"))->text(), QStringLiteral("(F2) Beklemeye At"));
        scan(Barkod(*form), kKrem);
        const int fisId = form->Service().Entity()->Id();
        gOnizleme = {};
        const int okunan = m_standin->Okunanlar().size();
        QVERIFY(pressF2(form.get()));
        QTRY_VERIFY_WITH_TIMEOUT(form->Service().Entity()->Id() != fisId, 10000);
        Tools::WriteIni(ini, QStringLiteral("Settings"), QStringLiteral("IsConnectedThisComputer"), QStringLiteral("True"));
        QCOMPARE(gOnizleme.Acilma, 1);
        QCOMPARE(gOnizleme.Bolum, QStringLiteral("TPerakendeOkcBilgiFisi"));
        QVERIFY(gOnizleme.Yazici);
        QCOMPARE(gOnizleme.VeriSetleri.size(), 4);
        QCOMPARE(gOnizleme.VeriSetleri[0].Adi, QStringLiteral("Hareketler"));
        QCOMPARE(gOnizleme.VeriSetleri[0].Satirlar.size(), 1);
        QCOMPARE(gOnizleme.VeriSetleri[1].Adi, QStringLiteral("Üst Bilgi"));
        QCOMPARE(gOnizleme.VeriSetleri[1].Satirlar.value(0).value(5).toInt(), fisId);
        const QString fis = reporttest::gonderilenTasarimMetni(QStringLiteral("mxsDokumler/TPerakendeOkcBilgiFisi.Varsayılan"),
                                                              gOnizleme.VeriSetleri);
        for (const QString &t : {QStringLiteral("PERAKENDE SATIŞ BİLGİ FİŞİ"), QStringLiteral("KREM"), QStringLiteral("Ödenecek Tutar")})
            QVERIFY2(fis.contains(t), qPrintable(t + QStringLiteral(" missing in: ") + fis));
        QCOMPARE(d.Value(QStringLiteral("SELECT OKC_STATE FROM STOK_FIS WHERE ID = ?"), {fisId}).toInt(), int(okcBeklemede));
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND GECICI = 'T'"), {fisId})
                     .toInt(),
                 1);
        QCOMPARE(m_standin->Okunanlar().size(), okunan); // nothing sent
    }

    // "Liste" and "Bilgi Fişi Yazdır" through the report preview.
    void printouts()
    {
        const THookRegistration onizleme = PencereKaydet<TFTestRaporOnizleme>(QStringLiteral("TFRaporOnizleme"));
        auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("%1=2|18").arg(kParol)});
        QVERIFY(form);
        gOnizleme = {};
        QAction *liste = form->findChild<QAction *>(QStringLiteral("btnPrint"));
        QVERIFY(liste && liste->isEnabled());
        // Yes to the heading question: the headings typed in their window.
        TDialogAnswers baslik;
        baslik.expect(QStringLiteral("Başlık"), QString(), [](QWidget *aPencere) {
            aPencere->findChild<QPlainTextEdit *>(QStringLiteral("memUstBaslik"))->setPlainText(QStringLiteral("ECZANE"));
            aPencere->findChild<QPlainTextEdit *>(QStringLiteral("memAltBaslik"))->setPlainText(QStringLiteral("Geçmiş olsun"));
            QVERIFY(pressDialogButton(aPencere, QStringLiteral("Tamam")));
        });
        liste->trigger();
        QVERIFY(baslik.waitAllAnswered());
        QTRY_COMPARE(gOnizleme.Acilma, 1);
        QCOMPARE(gOnizleme.VeriSetleri.value(1).Adi, QStringLiteral("Basliklar"));
        QCOMPARE(gOnizleme.VeriSetleri.value(1).Satirlar.value(0),
                 (QVariantList{QStringLiteral("ECZANE"), QStringLiteral("Geçmiş olsun")}));
        QCOMPARE(gOnizleme.Bolum, QStringLiteral("TFPerakendeSatis"));
        QCOMPARE(gOnizleme.VeriSetleri.value(0).Adi, QStringLiteral("Fis Toplami"));
        QCOMPARE(gOnizleme.VeriSetleri.value(0).Satirlar.value(0).value(3).toDouble(), 40.0); // 2 x 20
        QCOMPARE(gOnizleme.VeriSetleri.value(0).Satirlar.value(0).value(2).toDouble(), 4.0);
        QCOMPARE(gOnizleme.VeriSetleri.value(2).Adi, QStringLiteral("Satis Hareketleri"));
        // The shipped slip over what the window handed over: headings, the line under its receipt, the totals.
        QString metin = reporttest::gonderilenTasarimMetni(QStringLiteral("mxsDokumler/TFPerakendeSatis.Varsayılan"),
                                                          gOnizleme.VeriSetleri);
        for (const QString &t : {QStringLiteral("ECZANE"), QStringLiteral("PAROL 2 x 20,00 İsk. 4,00"), QStringLiteral("36,00"),
                                 QStringLiteral("40,00 ₺"), QStringLiteral("Geçmiş olsun")})
            QVERIFY2(metin.contains(t), qPrintable(t + QStringLiteral(" missing in: ") + metin));
        QAction *bilgi = form->findChild<QAction *>(QStringLiteral("btnBilgiFisi"));
        QVERIFY(bilgi && bilgi->isEnabled());
        bilgi->trigger();
        QTRY_COMPARE(gOnizleme.Acilma, 2);
        QCOMPARE(gOnizleme.Bolum, QStringLiteral("TFPerakendeSatisBilgiFisi"));
        QCOMPARE(gOnizleme.VeriSetleri.value(1).Adi, QStringLiteral("Fiş Bilgileri"));
        metin = reporttest::gonderilenTasarimMetni(QStringLiteral("mxsDokumler/TFPerakendeSatisBilgiFisi.Varsayılan"),
                                                   gOnizleme.VeriSetleri);
        for (const QString &t : {QStringLiteral("BİLGİ FİŞİ"), QStringLiteral("PAROL"), QStringLiteral("Tahsil Edilecek")})
            QVERIFY2(metin.contains(t), qPrintable(t + QStringLiteral(" missing in: ") + metin));
    }

    // A green-prescription drug is not sold over the counter: the question
    // offers the private prescription and the sale keeps no line.
    void colouredPrescriptionDrugIsNotAdded()
    {
        const QString barkod = QStringLiteral("8690000000042");
        d.Urun(barkod, QStringLiteral("YEŞİL İLAÇ"), 0, {{"RECETE_TIPI", int(rtYesilReceteKapsaminda)}});
        // The retail windows bring the private prescription; stood in for here.
        const THookRegistration pencere = PencereKaydet<TFTestOzelRecete>(QStringLiteral("TFOzelRecete"));
        const int acilma = gOzel.Acilma;
        auto form = Ac();
        QVERIFY(form);
        scan(Barkod(*form), barkod);
        QTRY_COMPARE(gOzel.Acilma, acilma + 1);
        QVERIFY(gOzel.Renkli);
        QCOMPARE(form->Satirlar()->rowCount(), 0);
        QVERIFY(m_record->Texts(QStringLiteral("question"))
                    .contains(QStringLiteral("Onay|YEŞİL İLAÇ Yeşil Reçete kapsamındadır. Yeşil Reçete ile verilmesi "
                                             "gerekir!")));
        QCOMPARE(form->Service().Entity()->Id(), 0);
    }

    void productFromTheList()
    {
        const THookRegistration liste = PencereKaydet<TFTestStokSec>(QStringLiteral("TFStokSec"));
        gSecilen = m_parol;
        auto form = Ac();
        QVERIFY(form);
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnUrunSec")), Qt::LeftButton);
        QTRY_COMPARE(form->Satirlar()->rowCount(), 1);
        QCOMPARE(form->Satirlar()->Value(0, fStokId).toInt(), m_parol);
        QCOMPARE(form->Satirlar()->Value(0, fIndirimliFiyat).toDouble(), 20.0);
    }

    void qrReader()
    {
        auto okuyucu = std::make_unique<TFOkcQrCodeReader>();
        QVERIFY(showActive(okuyucu.get()));
        auto *kutu = okuyucu->findChild<QLineEdit *>(QStringLiteral("edtQrCode"));
        kutu->setFocus();
        QTest::keyClicks(kutu, QStringLiteral("abc"));
        QTest::keyClick(kutu, Qt::Key_Return);
        QCOMPARE(m_record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("QRCode dönüştürme hatası|Okutulan değer integer olmalıdır.")});
        QCOMPARE(kutu->text(), QStringLiteral("ABC")); // the Turkish keyboard filter
        retypeText(kutu, QStringLiteral("999999"));
        QTest::keyClick(kutu, Qt::Key_Return);
        QCOMPARE(m_record->Texts(QStringLiteral("message")).last(), QStringLiteral("Hata|Satış bulunamadı"));
        QVERIFY(kutu->text().isEmpty());
    }

    void saleListShowsTheDay()
    {
        auto liste = TFRepoForm::CreateAndSetupForm<TFPerakendeSatisSec>(nullptr, {QStringLiteral("SelectionMode"), true});
        QVERIFY(showActive(liste.get()));
        QTRY_VERIFY(liste->BrowseGridModel()->rowCount() >= 3);
        TGridModel *m = liste->BrowseGridModel();
        QCOMPARE(m->Column(3).Caption, QStringLiteral("Hesap Ünvanı"));
        // The newest is focused, with its lines below.
        QCOMPARE(liste->BrowseGrid()->currentIndex().row(), m->rowCount() - 1);
        QVERIFY(liste->Satirlar()->rowCount() >= 1);
    }

    // The list's printouts of the marked sales, and a printed sale that
    // cannot be deleted.
    void saleListPrintsAndRefuses()
    {
        const THookRegistration onizleme = PencereKaydet<TFTestRaporOnizleme>(QStringLiteral("TFRaporOnizleme"));
        auto liste = TFRepoForm::CreateAndSetupForm<TFPerakendeSatisSec>(nullptr, {QStringLiteral("SelectionMode"), true});
        QVERIFY(showActive(liste.get()));
        TGridModel *m = liste->BrowseGridModel();
        QTRY_VERIFY(m->rowCount() >= 3);
        m_record->Entries.clear();
        gOnizleme = {};
        liste->findChild<QAction *>(QStringLiteral("btnKupurYazdir"))->trigger();
        QCOMPARE(m_record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Space tuşu ile satır seçmelisiniz.!")});
        int basili = -1;
        for (int r = 0; r < m->rowCount() && basili < 0; ++r)
            if (m->Value(r, 10).toString() == QStringLiteral("Yazdırıldı") && m->Value(r, 4).toDouble() == 65.0)
                basili = r; // the first test's sale, with its pack
        QVERIFY(basili >= 0);
        m->SetMarked(basili, true);
        liste->findChild<QAction *>(QStringLiteral("btnListe"))->trigger();
        QTRY_COMPARE(gOnizleme.Acilma, 1);
        QCOMPARE(gOnizleme.Bolum, QStringLiteral("TFPerakendeSatis"));
        QCOMPARE(gOnizleme.VeriSetleri.value(0).Satirlar.size(), 1);
        liste->findChild<QAction *>(QStringLiteral("btnKupurYazdir"))->trigger();
        QTRY_COMPARE(gOnizleme.Acilma, 2);
        QCOMPARE(gOnizleme.VeriSetleri.value(1).Adi, QStringLiteral("Seri Hareketleri"));
        QCOMPARE(gOnizleme.VeriSetleri.value(1).Satirlar.size(), 1); // the ASPİRİN pack
        // The shipped coupon: the line with its own pack under it.
        const QString kupur = reporttest::gonderilenTasarimMetni(QStringLiteral("mxsDokumler/TFPerakendeSatis.Kupur"),
                                                                gOnizleme.VeriSetleri);
        for (const QString &t : {QStringLiteral("Küpür Listesi"), QStringLiteral("ASPİRİN"), QStringLiteral("Seri No : SER"),
                                 QStringLiteral("Parti No : LOT1"), QStringLiteral("Miad : 30.06.2030")})
            QVERIFY2(kupur.contains(t), qPrintable(t + QStringLiteral(" missing in: ") + kupur));

        const int sayi = m->rowCount();
        liste->BrowseGrid()->setCurrentIndex(m->index(basili, 1));
        m_record->Entries.clear();
        liste->PressDelete();
        QVERIFY(m_record->Texts(QStringLiteral("message")).join(u'\n').contains(QStringLiteral("Yazdırılmış fiş silinemez")));
        QCOMPARE(m->rowCount(), sayi);
    }

    // The product panel of the focused line: prices, stock, the payer's
    // price and the forward price while there is one.
    void productPanel()
    {
        d.Fiyat(m_krem, sfytSatis, QDateTime(QDate::currentDate().addDays(10), QTime(0, 0)), 17);
        auto form = Ac();
        QVERIFY(form);
        scan(Barkod(*form), kKrem);
        QTRY_COMPARE(form->findChild<QLabel *>(QStringLiteral("PnlUrunAdi"))->text(), QStringLiteral("KREM"));
        const auto panel = [&](const char *ad) { return form->findChild<QLabel *>(QString::fromLatin1(ad))->text(); };
        QCOMPARE(panel("Fiyat"), Tools::CurrToStrF(15));
        QCOMPARE(panel("KurumFiyati"), QStringLiteral("ÖDENMEZ"));
        QVERIFY(!panel("StokMevcudu").isEmpty());
        QVERIFY(form->findChild<QWidget *>(QStringLiteral("ileriFiyatPanel"))->isVisible());
        QCOMPARE(panel("ileriFiyat"), Tools::CurrToStrF(17));
        QVERIFY(form->findChild<QTimer *>(QStringLiteral("tmrileriFiyat"))->isActive());
        QVERIFY(!form->Satirlar()->Column(fBrutFiyat).ReadOnly); // other goods: the price is typed
        scan(Barkod(*form), kParol);
        QTRY_VERIFY(form->Satirlar()->Column(fBrutFiyat).ReadOnly); // a drug's is the card's
        QTRY_COMPARE(form->findChild<QLabel *>(QStringLiteral("PnlUrunAdi"))->text(), QStringLiteral("PAROL"));
        QVERIFY(!form->findChild<QWidget *>(QStringLiteral("ileriFiyatPanel"))->isVisible());
        QVERIFY(!form->findChild<QTimer *>(QStringLiteral("tmrileriFiyat"))->isActive());
        d.Value(QStringLiteral("DELETE FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT = 17 RETURNING ID"), {m_krem});
    }

    // A discounted price typed above the card's price of other goods asks
    // whether the card takes it; yes stores it from today.
    void discountedPriceAboveTheCard()
    {
        d.Exec(QStringLiteral("UPDATE STOK SET URUN_GRUBU_ID = ? WHERE ID = ?"), {d.Grup(QStringLiteral("GENEL"), 10, 2), m_krem});
        auto form = Ac();
        QVERIFY(form);
        scan(Barkod(*form), kKrem);
        TGridModel *s = form->Satirlar();
        QCOMPARE(s->rowCount(), 1);
        kalmora::ui::TNorvik_cxGrid *grid = form->MasterGrid();
        grid->setFocus();
        grid->setCurrentIndex(s->index(0, fIndirimliFiyat));
        QVERIFY(grid->OpenEditor());
        QWidget *editor = grid->ActiveEditor();
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line && editor)
            line = editor->findChild<QLineEdit *>();
        QVERIFY(line);
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("18"));
        QTest::keyClick(line, Qt::Key_Return);
        if (s->IsEditing())
            s->PostShown();

        QTRY_COMPARE(s->Value(0, fBrutFiyat).toDouble(), 18.0);
        QVERIFY(m_record->Texts(QStringLiteral("question"))
                    .contains(QStringLiteral("Onay|[KREM] adlı ürünün satış fiyatı [%1]\r\rkartındaki [%2] satış fiyatından "
                                             "büyük,\ryeni fiyat karta işlensin mi?")
                                  .arg(Tools::CurrToStrF(18), Tools::CurrToStrF(15))));
        QTRY_COMPARE(Sayi(QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ? ORDER BY ISLEM_TARIHI DESC, ID DESC "
                                         "LIMIT 1"),
                          {m_krem}),
                     18.0);
        d.Value(QStringLiteral("DELETE FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT = 18 RETURNING ID"), {m_krem});
    }

    // The card terminals: the chosen one's commission, instalments only where allowed.
    void cardTerminals()
    {
        TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
        ep->BankaPosAdi1 = QStringLiteral("Ziraat");
        ep->BankaPosAdi2 = QString();
        ep->BankaPosAdi3 = QStringLiteral("Garanti");
        ep->BankaKomisyonOrani1 = 1.5;
        ep->BankaKomisyonOrani3 = 2.25;
        ep->BankaTaksit1 = false;
        ep->BankaTaksit3 = true;
        auto form = Ac();
        QVERIFY(form);
        auto *pos = form->KrediKartiGrubu()->findChild<QComboBox *>(QStringLiteral("cbxKrediKartiPos"));
        auto *komisyon = form->KrediKartiGrubu()->findChild<TNorvik_cxCurrencyEdit *>(QStringLiteral("cedKrediKartiKomisyon"));
        auto *taksit = form->KrediKartiGrubu()->findChild<QSpinBox *>(QStringLiteral("sedKrediKartiTaksit"));
        QCOMPARE(pos->count(), 2);
        QCOMPARE(pos->currentText(), QStringLiteral("Ziraat"));
        QCOMPARE(komisyon->Value().toDouble(), 1.5);
        QVERIFY(!taksit->isEnabled());
        pos->setCurrentIndex(1);
        QCOMPARE(komisyon->Value().toDouble(), 2.25);
        QVERIFY(taksit->isEnabled());
        QVERIFY(form->findChild<QPushButton *>(QStringLiteral("btnKrediTaksit"))->isVisible());
        // "Taksit" shows the group in a small window closed by "&Kapat"; the group stays the window's.
        bool grupGorundu = false;
        TDialogAnswers pencere;
        pencere.expect(QStringLiteral("Taksit"), QString(), [&](QWidget *aPencere) {
            grupGorundu = aPencere->findChild<QComboBox *>(QStringLiteral("cbxKrediKartiPos")) != nullptr;
            QVERIFY(pressDialogButton(aPencere, QStringLiteral("Kapat")));
        });
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnKrediTaksit")), Qt::LeftButton);
        QVERIFY(pencere.waitAllAnswered());
        QVERIFY(grupGorundu);
        QCOMPARE(form->KrediKartiGrubu()->parentWidget(), form.get());
        ep->BankaPosAdi3 = QString();
    }

    // A stored sale's date changes only with the edit right for its day.
    void dateNeedsTheEditRight()
    {
        auto form = Ac();
        QVERIFY(form);
        scan(Barkod(*form), kParol);
        QVERIFY(form->Service().Entity()->Id() > 0);
        auto *tarih = form->findChild<TNorvik_cxDateEdit *>(QStringLiteral("dedTarih"));
        fixture::SetRights(fixture::SectionRights({QStringLiteral("satışlar.perakendesatışlar"),
                                                   QStringLiteral("satışlar.perakendesatışlar.günceltarih")},
                                                  {QStringLiteral("yeni"), QStringLiteral("sil")}));
        tarih->setFocus();
        retypeText(tarih, QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
        Barkod(*form)->setFocus(); // leaving the box
        fixture::SetRights(fixture::SectionRights(
            {QStringLiteral("satışlar.perakendesatışlar"), QStringLiteral("satışlar.perakendesatışlar.günceltarih")}));
        QTRY_COMPARE(tarih->Date(), QDate::currentDate());
        QCOMPARE(m_record->Texts(QStringLiteral("message")).size(), 1);
        QVERIFY(m_record->Texts(QStringLiteral("message")).first().startsWith(QStringLiteral("Hata|")));
        // With the right the date moves.
        tarih->setFocus();
        retypeText(tarih, QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
        Barkod(*form)->setFocus(); // leaving the box
        QCOMPARE(tarih->Date(), QDate::currentDate().addDays(-1));
        QCOMPARE(m_record->Texts(QStringLiteral("message")).join(u'#'), QStringLiteral("Hata|Kullanıcının Kayıt Düzeltme Yetkisi Yok!"));
    }

    // The currency view: the latest rate of each currency, the amount due in
    // it, a typed rate kept for today.
    void currencyView()
    {
        const QDateTime dun(QDate::currentDate().addDays(-1), QTime(15, 30));
        TDovizService kurlar(*m_setup);
        kurlar.AddUpdateKurDegeri(QStringLiteral("USD"), QStringLiteral("ABD DOLARI"), dun, 40);
        kurlar.AddUpdateKurDegeri(QStringLiteral("EUR"), QStringLiteral("EURO"), dun, 50);
        auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("%1=4").arg(kParol)}); // 80 due
        QVERIFY(form);
        form->DovizListesiniDoldur();
        QGroupBox *g = form->DovizGrubu();
        auto *cins = g->findChild<QComboBox *>(QStringLiteral("cbxDovizCinsi"));
        QCOMPARE(cins->count(), 2);
        QVERIFY(g->findChild<QLabel *>(QStringLiteral("lblInfo"))->text().contains(QStringLiteral("15:30 tarihinde belirlenen")));
        const int usd = cins->findText(QStringLiteral("ABD DOLARI"));
        cins->setCurrentIndex(usd);
        form->DovizSecildi(usd);
        auto *dovizTutari = g->findChild<TNorvik_cxCurrencyEdit *>(QStringLiteral("cedDovizTutar"));
        QCOMPARE(dovizTutari->Value().toDouble(), 2.0);
        QCOMPARE(g->findChild<QLabel *>(QStringLiteral("lblDovizKodu"))->text(), QStringLiteral("USD"));
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->GetAyarAsInteger(
                     QStringLiteral("TCMBDoviz.cbxDovizCinsi.ItemIndex"), -1),
                 usd);
        auto *kur = g->findChild<QLineEdit *>(QStringLiteral("bedKurDeger"));
        kur->setText(QLocale().toString(32.0, 'f', 2));
        form->DovizSecildi(-1);
        QCOMPARE(dovizTutari->Value().toDouble(), 2.5);
        // 2 dollars taken at 32 for the 80 due: the 16 short become the discount.
        form->DovizGrubu()->show();
        dovizTutari->setFocus();
        retypeText(dovizTutari, QStringLiteral("2"));
        g->findChild<QLineEdit *>(QStringLiteral("bedKurDeger"))->setFocus(); // leaving the amount
        QTRY_COMPARE(Alan(*form, "cedFaturaIskontoTutari")->Value().toDouble(), 16.0);
        QCOMPARE(Alan(*form, "cedHastaninOdeyecegiTutar")->Value().toDouble(), 64.0);
        form->DovizGrubu()->hide();
        form->KurDegeriSakla();
        QVERIFY(m_record->Texts(QStringLiteral("question")).contains(QStringLiteral("Onay|[USD] Kur Değeri Güncellenecektir. \r\nDevam etmek istiyor musunuz?")));
        QCOMPARE(Sayi(QStringLiteral("SELECT DEGER FROM DOVIZ WHERE KODU = 'USD' AND TARIH = ?"),
                      {QDateTime(QDate::currentDate(), QTime(0, 0))}),
                 32.0);
    }

    // "Yeni" on the serial bar picks packs from stock onto the focused line.
    void serialsPickedFromStock()
    {
        const THookRegistration secici = PencereKaydet<TFTestStokSeriSec>(QStringLiteral("TFStokSeriSec"));
        auto form = Ac();
        QVERIFY(form);
        const int paket = YeniPaket(QStringLiteral("SER3"));
        scan(Barkod(*form), kAspirin); // no pack: asks nothing while the warning is off
        QCOMPARE(form->Satirlar()->rowCount(), 1);
        const QString tid = form->Satirlar()->Value(0, fTransientId).toString();
        QCOMPARE(form->Service().GetSeriMiadHareketleri(tid).size(), 0u);
        gSeriler = {paket};
        form->SeriGrid()->setFocus();
        QTest::keyClick(form->SeriGrid(), Qt::Key_Insert); // Ins is the serial bar's "Yeni"
        QTRY_COMPARE(form->Service().GetSeriMiadHareketleri(tid).size(), 1u);
        QCOMPARE(gSeriMax, 1);
        QCOMPARE(form->Service().GetSeriMiadHareketleri(tid).front()->SeriNo, QStringLiteral("SER3"));
        QTRY_COMPARE(form->SeriHareketleri()->rowCount(), 1);
        // A second pack does not fit a quantity of 1.
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Hata"), QStringLiteral("Miktar Sayısı Seri Sayısından Küçük Olamaz!"));
        form->Button(QStringLiteral("btnSeriNew"))->trigger();
        QVERIFY(dialogs.waitAllAnswered());
        const int fisId = form->Service().Entity()->Id();
        QTRY_COMPARE(d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET h ON h.ID = "
                                            "m.STOK_HAREKET_ID WHERE h.STOK_FIS_ID = ?"),
                             {fisId})
                         .toInt(),
                     1);

    }

    // Other goods kept by pack: a quantity raised with the plus key takes
    // the nearest-expiry packs on hand.
    void plusKeyTakesPacks()
    {
        const QString barkod = QStringLiteral("8690000000059");
        const int bandaj = d.Urun(barkod, QStringLiteral("BANDAJ"), 0, {{"STOK_TIPI", 2}});
        d.Fiyat(bandaj, sfytSatis, QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0)), 5);
        const int fis = d.Fis(11, QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0)));
        const int giris = d.Hareket(fis, bandaj, 11, 1, 3, QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0)));
        for (const auto &[seri, ay] : {std::pair{"B2", 8}, std::pair{"B1", 4}, std::pair{"B3", 12}}) {
            const int id = d.Seri(bandaj, QString::fromLatin1(seri), 1, 11,
                                  QDateTime(QDate::currentDate().addMonths(ay), QTime(0, 0)), QStringLiteral("L"),
                                  {{"BARKOD", barkod}});
            d.SeriHareket(id, giris, 11, 1);
        }
        auto form = Ac();
        QVERIFY(form);
        scan(Barkod(*form), barkod); // other goods leave with their nearest pack
        TGridModel *s = form->Satirlar();
        QCOMPARE(s->rowCount(), 1);
        const QString tid = s->Value(0, fTransientId).toString();
        const auto seriler = [&] {
            QStringList l;
            for (const auto &h : form->Service().GetSeriMiadHareketleri(tid))
                l << h->SeriNo;
            return l;
        };
        QCOMPARE(seriler(), QStringList{QStringLiteral("B1")});
        kalmora::ui::TNorvik_cxGrid *grid = form->MasterGrid();
        grid->setFocus();
        grid->setCurrentIndex(s->index(0, fMiktar));
        QTest::keyClick(grid, Qt::Key_Plus, Qt::KeypadModifier);
        QTRY_COMPARE(s->Value(0, fMiktar).toDouble(), 2.0);
        QCOMPARE(seriler(), (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
    }

    // "Şahıs Faturası" hands the sale's lines to the personal invoice by
    // class name, and stays off while that window is not there.
    // A new line asks for its product's suggestions; an answer makes
    // "Ürün Öneri" blink and opens the window, whose choice joins the sale;
    // without the request (no service) the button stays disabled.
    void suggestionsOfANewLine()
    {
        {
            auto form = Ac();
            QVERIFY(form);
            QVERIFY(!form->Button(QStringLiteral("btnVademecumOneri"))->isEnabled());
        }
        QStringList sorulan;
        const THookRegistration istek = UrunOneri::Istek.Install(
            [&sorulan](int aVademecumId, const QString &aBarkod, UrunOneri::TCevapla aCevapla) {
                sorulan << QStringLiteral("%1/%2").arg(aVademecumId).arg(aBarkod);
                if (aBarkod != kParol)
                    return;
                UrunOneri::TCevap c;
                UrunOneri::TOneri o;
                o.StokId = 9;
                o.UrunAdi = QStringLiteral("KREM");
                o.Barkod = kKrem;
                c.Oneriler << o;
                QTimer::singleShot(0, qApp, [aCevapla, c] { aCevapla(c); });
            });
        const THookRegistration pencere = PencereKaydet<TFTestStokOneri>(QStringLiteral("TFVademecumStokOneri"));
        gOneri = {};
        gOneriSecimi = m_krem;
        auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("%1=1").arg(kParol)});
        QVERIFY(form);
        QVERIFY(form->Button(QStringLiteral("btnVademecumOneri"))->isEnabled());
        QTRY_COMPARE(gOneri.Acilma, 1);
        QCOMPARE(gOneri.Oneri, 1);
        QVERIFY(sorulan.contains(QStringLiteral("0/%1").arg(kParol)));
        QTRY_COMPARE(form->Satirlar()->rowCount(), 2);
        QCOMPARE(form->Satirlar()->Value(1, fStokId).toInt(), m_krem);
        QCOMPARE(sorulan.size(), 2); // the chosen product's line asks too
        QCOMPARE(gOneri.Acilma, 1);
    }

    void personalInvoiceFromTheSale()
    {
        {
            auto form = Ac();
            QVERIFY(form);
            QVERIFY(!form->Button(QStringLiteral("btnSahFat"))->isEnabled());
        }
        const THookRegistration pencere = PencereKaydet<TFTestResmiFatura>(QStringLiteral("TFResmiFatura"));
        auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("%1=2,%2=1").arg(kParol, kKrem)});
        QVERIFY(form);
        QVERIFY(form->Button(QStringLiteral("btnSahFat"))->isEnabled());
        gSahis = {};
        form->Button(QStringLiteral("btnSahFat"))->trigger();
        QTRY_COMPARE(gSahis.Acilma, 1);
        QCOMPARE(gSahis.FisTipi, int(sftPerakendeSatis));
        QCOMPARE(gSahis.CariId, -1);
        QCOMPARE(gSahis.Satirlar.size(), 2);
        QCOMPARE(gSahis.Satirlar.value(0).toMap().value(QStringLiteral("Aciklama")).toString(), QStringLiteral("PAROL"));
        QCOMPARE(gSahis.Satirlar.value(0).toMap().value(QStringLiteral("Miktar")).toDouble(), 2.0);
    }

    // "Özel Reçeteye Gönder" hands the marked lines to the private
    // prescription; a sale it takes every line of goes, and a new one starts.
    void privatePrescriptionTakesTheLines()
    {
        const THookRegistration pencere = PencereKaydet<TFTestOzelRecete>(QStringLiteral("TFOzelRecete"));
        fixture::SetRights(fixture::SectionRights({QStringLiteral("satışlar.perakendesatışlar"),
                                                   QStringLiteral("satışlar.perakendesatışlar.günceltarih"),
                                                   QStringLiteral("satışlar.reçetelisatışlar"),
                                                   QStringLiteral("satışlar.reçetelisatışlar.günceltarih")}));
        auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("%1=1,%2=1").arg(kParol, kKrem)});
        QVERIFY(form);
        QVERIFY(form->Button(QStringLiteral("btnOzelReceteyeGonder"))->isEnabled());
        const int fisId = form->Service().Entity()->Id();
        QVERIFY(fisId > 0);
        form->Satirlar()->SetMarked(0, true);
        form->Satirlar()->SetMarked(1, true);
        gOzel = {};
        form->Button(QStringLiteral("btnOzelReceteyeGonder"))->trigger();
        QTRY_COMPARE(gOzel.Acilma, 1);
        QVERIFY(m_record->Texts(QStringLiteral("question"))
                    .contains(QStringLiteral("Onay|Seçili ürünler ve özel reçeteye aktarılacaktır.\r\nDevam etmek istiyor "
                                             "musunuz?")));
        QCOMPARE(gOzel.FaturaId, fisId);
        QCOMPARE(gOzel.Satirlar.size(), 2);
        QTRY_COMPARE(form->Service().Entity()->Id(), 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE ID = ?"), {fisId}).toInt(), 0);
        QCOMPARE(form->Satirlar()->rowCount(), 0);
        fixture::SetRights(fixture::SectionRights(
            {QStringLiteral("satışlar.perakendesatışlar"), QStringLiteral("satışlar.perakendesatışlar.günceltarih")}));
    }

    // "RR Hasta İlaç Sorgula": enabled while the channels' query is installed;
    // without the ITS account it warns and asks nothing; with a patient on
    // the sale it takes the patient's number without asking for one.
    void colouredPrescriptionQuery()
    {
        QStringList sorgulanan;
        const THookRegistration kanca =
            TFPerakendeSatis::RenkliReceteSorgusu.Install([&](QWidget *, const QString &aTc) { sorgulanan << aTc; });
        auto h = std::make_unique<THasta>();
        h->SetKod(QStringLiteral("H-RR"));
        h->SetAdi(QStringLiteral("RENKLİ"));
        h->SetSoyadi(QStringLiteral("HASTA"));
        h->SetTcKimlikNo(QStringLiteral("12345678950"));
        const int hasta = m_setup->Save(std::move(h)).Id();
        TEczaneParametreleri *e = TAppManager::GetInstance().EczaneParametreleri();
        const QString kullanici = e->UserName, sifre = e->Password;
        const auto geri = qScopeGuard([&] {
            e->UserName = kullanici;
            e->Password = sifre;
        });
        e->UserName.clear();
        auto form = Ac({QStringLiteral("InitialCariId"), hasta});
        QVERIFY(form);
        auto *b = form->findChild<QToolButton *>(QStringLiteral("btnRRHastaIlacSorgula"));
        QVERIFY(b && b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(m_record->Texts(QStringLiteral("message")).last().startsWith(QStringLiteral("Uyarı|Renkli Reçete Sorgulaması")));
        QVERIFY(sorgulanan.isEmpty());
        e->UserName = QStringLiteral("its-kullanici");
        e->Password = QStringLiteral("its-sifre");
        QTest::mouseClick(b, Qt::LeftButton);
        QTRY_COMPARE(sorgulanan, QStringList{QStringLiteral("12345678950")});
        QVERIFY(m_record->Texts(QStringLiteral("question")).isEmpty());
    }

    // The data-matrix texts of the marked lines go to the program's file.
    void dataMatrixFile()
    {
        auto form = Ac();
        QVERIFY(form);
        YeniPaket(QStringLiteral("SER4"));
        scan(Barkod(*form), paket(kAspirin, QStringLiteral("SER4")));
        QFile::remove(KareBarkodDosyasi());
        form->Satirlar()->SetMarked(0, true);
        form->SeriBilgileriniDosyayaKaydet();
        QFile f(KareBarkodDosyasi());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString metin = QString::fromUtf8(f.readAll());
        QVERIFY2(metin.contains(QStringLiteral("SER4")), qPrintable(metin));
        QVERIFY(m_record->Texts(QStringLiteral("message")).value(0).startsWith(QStringLiteral("Bilgi|Serileriniz başarıyla ")));

    }

    // The list's personal invoice of the marked sales, the serial rows of
    // the focused line with their data-matrix copy, the context values of
    // the pop-ups and the product search.
    void saleListCommands()
    {
        auto liste = TFRepoForm::CreateAndSetupForm<TFPerakendeSatisSec>(nullptr, {QStringLiteral("SelectionMode"), true});
        QVERIFY(showActive(liste.get()));
        TGridModel *m = liste->BrowseGridModel();
        QTRY_VERIFY(m->rowCount() >= 3);
        QVERIFY(!liste->findChild<QAction *>(QStringLiteral("btnSahisFaturasi"))->isEnabled());
        int basili = -1;
        for (int r = 0; r < m->rowCount() && basili < 0; ++r)
            if (m->Value(r, 10).toString() == QStringLiteral("Yazdırıldı") && m->Value(r, 4).toDouble() == 65.0)
                basili = r; // the first test's sale: three lines, one pack
        QVERIFY(basili >= 0);
        liste->BrowseGrid()->setCurrentIndex(m->index(basili, 1));
        QTRY_COMPARE(liste->Satirlar()->rowCount(), 3);
        QCOMPARE(liste->CariContextYaz(), m_perakende);
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveCariGrup")), QStringLiteral("2"));
        liste->DetailGrid()->setCurrentIndex(liste->Satirlar()->index(0, 0));
        QVERIFY(liste->PublishContext());
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveStokID")), QString::number(m_aspirin));
        QTRY_COMPARE(liste->SeriSatirlari()->rowCount(), 1);
        liste->SeriGrid()->setCurrentIndex(liste->SeriSatirlari()->index(0, 1));
        QGuiApplication::clipboard()->clear();
        liste->KarekodKopyala();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 Tools::KarekodOlustur(kAspirin, QStringLiteral("SER1"), QStringLiteral("LOT1"),
                                       Tools::DateToStrKarekodFormat(QDate(2030, 6, 30)), QStringLiteral("-")));

        // By product: only the sales with KREM.
        auto *cins = liste->findChild<QComboBox *>(QStringLiteral("cbxSearch"));
        QCOMPARE(cins->itemText(0), QStringLiteral("Ürün Adına Göre"));
        QVERIFY(liste->findChild<QWidget *>(QStringLiteral("sbeStok"))->isVisible());
        liste->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeStok"))->ShowItemId(m_krem);
        QTest::mouseClick(liste->findChild<QPushButton *>(QStringLiteral("btnSearch")), Qt::LeftButton);
        QTRY_VERIFY(m->rowCount() >= 1);
        const int kremli = d.Value(QStringLiteral("SELECT count(DISTINCT f.ID) FROM STOK_FIS f JOIN STOK_HAREKET h ON "
                                                  "h.STOK_FIS_ID = f.ID WHERE f.FIS_TIPI = 2 AND h.STOK_ID = ? AND "
                                                  "f.TARIH >= current_date"),
                                   {m_krem})
                               .toInt();
        QCOMPARE(m->rowCount(), kremli);
        cins->setCurrentIndex(1);
        QVERIFY(liste->findChild<QLineEdit *>(QStringLiteral("edtKarekod"))->isVisible());
        QCOMPARE(m->rowCount(), kremli); // changing the kind does not reload

        // Personal invoice of two marked sales: all their lines, no account.
        const THookRegistration pencere = PencereKaydet<TFTestResmiFatura>(QStringLiteral("TFResmiFatura"));
        liste->close();
        liste = TFRepoForm::CreateAndSetupForm<TFPerakendeSatisSec>(nullptr, {QStringLiteral("SelectionMode"), true});
        QVERIFY(showActive(liste.get()));
        m = liste->BrowseGridModel();
        QTRY_VERIFY(m->rowCount() >= 3);
        // "#" is the first column seen: the row's place, counted below.
        QCOMPARE(m->Column(13).Caption, QStringLiteral("#"));
        QCOMPARE(liste->BrowseGrid()->horizontalHeader()->visualIndex(13), 0);
        QCOMPARE(m->Value(0, 13).toInt(), 1);
        liste->findChild<QAction *>(QStringLiteral("btnSelectAll"))->trigger();
        QCOMPARE(m->MarkCount(), m->rowCount());
        liste->findChild<QAction *>(QStringLiteral("btnClearAll"))->trigger();
        QCOMPARE(m->MarkCount(), 0);
        QAction *sahis = liste->findChild<QAction *>(QStringLiteral("btnSahisFaturasi"));
        QVERIFY(sahis->isEnabled());
        m_record->Entries.clear();
        sahis->trigger();
        QCOMPARE(m_record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Space tuşu ile satır seçmelisiniz.!")});
        int satirSayisi = 0;
        for (int r : {0, 1}) {
            m->SetMarked(r, true);
            satirSayisi += d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"),
                                   {m->Value(r, 0).toInt()})
                               .toInt();
        }
        gSahis = {};
        sahis->trigger();
        QTRY_COMPARE(gSahis.Acilma, 1);
        QCOMPARE(gSahis.Satirlar.size(), satirSayisi);
        QCOMPARE(gSahis.CariId, -1);
        QCOMPARE(gSahis.FisTipi, int(sftPerakendeSatis));
    }
};

QTEST_MAIN(tst_PerakendeSatis)
#include "tst_perakendesatis.moc"
