// The Medula screen against a Medula fixture site of our own on 127.0.0.1,
// on a real database, with a real pipe server in the test process: the
// login goes only into https pages of the configured host; a prescription
// Medula confirms is saved once (also after a reload), the main copy told
// to close before it is told to load; without a pipe server the save still
// works; the deleted message deletes only a well-formed number of the shown
// prescription; key-up in the identity field reaches the patient picker.

#include "tests/common/web/SertifikaKabulu.h"
#include "tests/common/web/WebEngineTestMain.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "tests/sgk/web/MedulaSitesi.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ApplicationConsts.h"
#include "common/MedulaPipe.h"
#include "common/ToolsGS1.h"
#include "common/web/PageDriver.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/RaporDto.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "prescription/ReceteService.h"
#include "report/data/RaporluIlacKontrol.h"
#include "sgk/MedulaSayfaEkleri.h"
#include "sgk/MedulaYanIslemleri.h"
#include "sgk/web/FSGKAktarim.h"
#include "stock/StokService.h"
#include "prescription/forms/ReceteDiyaloglari.h"
#include "ui/GridModel.h"
#include "sgk/web/OneriDugmeleri.h"
#include "sgk/web/RenkliReceteSorgusu.h"
#include "sgk/web/SayfaKoprusu.h"
#include "stock/IlacBilgisi.h"
#include "common/ToolsSettings.h"
#include "prescription/UrunOneri.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoInput.h"
#include "ui/FormResult.h"
#include "ui/WindowRegistry.h"
#include "ui/FRepoSecim.h"
#include "sgk/KarekodHafizasi.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTextEdit>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QCloseEvent>
#include <QDialog>
#include <QScopeGuard>
#include <QSet>
#include <QtTest>

using namespace kalmora::test;
using namespace medulafx;

namespace {

QString betik(TFSGKAktarim *f, const QString &aBetik)
{
    QString sonuc;
    bool bitti = false;
    auto *surucu = new TPageDriver(f->Web(), f);
    surucu->Run(aBetik, [&](const QString &a) {
        sonuc = a;
        bitti = true;
    });
    if (!QTest::qWaitFor([&] { return bitti; }, 10000))
        sonuc = QStringLiteral("<yanıt yok>");
    delete surucu;
    return sonuc;
}

// Stands in for the prescription payment dialog: it keeps what it was
// given and answers 1, as the real one does after a payment.
class TTahsilatPenceresi : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(quintptr ReceteServicePointer MEMBER FServis)
    Q_PROPERTY(QString HastaAdi MEMBER FHastaAdi)
    Q_PROPERTY(double GuncelBorc MEMBER FBorc)
public:
    static inline QList<QVariantList> Acilislar; // the prescription's id, the name, the debt
    explicit TTahsilatPenceresi(QWidget *aOwner = nullptr) : TFRepoInput(aOwner) { setWindowTitle(QStringLiteral("Tahsilat")); }

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        const auto *servis = reinterpret_cast<TReceteService *>(FServis);
        Acilislar << QVariantList{servis && servis->Entity() ? servis->Entity()->Id() : 0, FHastaAdi, FBorc};
        FormResult()->SetResult(1);
    }

private:
    quintptr FServis = 0;
    QString FHastaAdi;
    double FBorc = -1;
};

// Stands in for the owed-drug picker: it keeps the patient it was given.
class TBorcIlacPenceresi : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int HastaID MEMBER FHastaID)
    Q_PROPERTY(QString HastaAdiSAdi MEMBER FHastaAdiSAdi)
public:
    static inline QList<QVariantList> Acilislar; // the patient's id and name
    explicit TBorcIlacPenceresi(QWidget *aOwner = nullptr) : TFRepoHareket(aOwner) { setWindowTitle(QStringLiteral("Borç İlaç")); }
    void NewEntity() override {}
    void LoadEntity(int) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoHareket::showEvent(aEvent);
        Acilislar << QVariantList{FHastaID, FHastaAdiSAdi};
    }

private:
    int FHastaID = 0;
    QString FHastaAdiSAdi;
};

// Stands in for the usage-label window: it keeps the record and the number it was given.
class TTarifPenceresi : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr TarifEtiketiPointer MEMBER FEtiket)
    Q_PROPERTY(QString PhoneNumber MEMBER FTelefon)
public:
    static inline QList<QPair<TTarifEtiketiDto, QString>> Acilislar;
    explicit TTarifPenceresi(QWidget *aOwner = nullptr) : TFRepoHareket(aOwner) { setWindowTitle(QStringLiteral("Tarif")); }
    void NewEntity() override {}
    void LoadEntity(int) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoHareket::showEvent(aEvent);
        Acilislar << qMakePair(*reinterpret_cast<const TTarifEtiketiDto *>(FEtiket), FTelefon);
    }

private:
    quintptr FEtiket = 0;
    QString FTelefon;
};

// Stands in for the patient list as a selector: it picks Secilen at once.
class THastaSecPenceresi : public TFRepoSecim {
    Q_OBJECT
public:
    static inline int Secilen = 0;
    static inline int Acilis = 0;
    explicit THastaSecPenceresi(QWidget *aOwner = nullptr) : TFRepoSecim(aOwner) {}
    void LoadBrowseList(bool) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoSecim::showEvent(aEvent);
        ++Acilis;
        QTimer::singleShot(0, this, [this] {
            SelectionResult()->SelectedItems() << Secilen;
            SelectionResult()->SetResult(FormResultCode::Ok);
            SetModalResult(FormResultCode::Ok);
        });
    }
};

// Stands in for the used-drug window: it keeps what it was given, hands
// back Ilaclar (when Cevap is 1) and answers Cevap.
class TKullanilanIlaclarPenceresi : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(QString TCKimlik MEMBER FTc)
    Q_PROPERTY(quintptr UrunListPointer MEMBER FListe)
    Q_PROPERTY(quintptr ProfilPointer MEMBER FProfil)
    Q_PROPERTY(QString MedulaAdresi MEMBER FAdres)
public:
    static inline QList<QVariantList> Acilislar; // identity number, profile, address
    static inline QList<TSGKIlacDto> Ilaclar;
    static inline int Cevap = 1;
    explicit TKullanilanIlaclarPenceresi(QWidget *aOwner = nullptr) : TFRepoInput(aOwner)
    {
        setWindowTitle(QStringLiteral("Kullanılan İlaçlar"));
    }

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        Acilislar << QVariantList{FTc, FProfil, FAdres};
        if (Cevap == 1)
            *reinterpret_cast<QList<TSGKIlacDto> *>(FListe) = Ilaclar;
        FormResult()->SetResult(Cevap);
        FormResult()->SetValue(QStringLiteral("TCKimlik"), FTc);
    }

private:
    QString FTc;
    quintptr FListe = 0;
    quintptr FProfil = 0;
    QString FAdres;
};

// Stands in for the data-matrix memory window of a prescription: answers OK with Secilen.
class TKarekodHafizasiPenceresi : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(int ReceteId MEMBER FRecete)
public:
    static inline QList<int> Acilislar;
    static inline QString Secilen;
    explicit TKarekodHafizasiPenceresi(QWidget *aOwner = nullptr) : TFRepoInput(aOwner)
    {
        setWindowTitle(QStringLiteral("Karekod Hafızası"));
    }

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        Acilislar << FRecete;
        FormResult()->SetResult(FormResultCode::Ok);
        FormResult()->SetValue(QStringLiteral("SelectedKarekodStr"), Secilen);
    }

private:
    int FRecete = 0;
};

// Stands in for the data-matrix operations window of one product: answers 1 with Secilen, added to the list.
class TKarekodIslemleriPenceresi : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(int StokId MEMBER FStok)
    Q_PROPERTY(QString KarekodListStr MEMBER FKutu)
public:
    static inline QList<QVariantList> Acilislar; // product id, the box's text
    static inline QString Secilen;
    explicit TKarekodIslemleriPenceresi(QWidget *aOwner = nullptr) : TFRepoInput(aOwner)
    {
        setWindowTitle(QStringLiteral("Karekod İşlemleri"));
    }

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        Acilislar << QVariantList{FStok, FKutu};
        FormResult()->SetResult(1);
        FormResult()->SetValue(QStringLiteral("SelectedKarekodStr"), Secilen);
        FormResult()->SetValue(QStringLiteral("btnListeyeEkle"), true);
    }

private:
    int FStok = 0;
    QString FKutu;
};

// Medula's equivalent-selection page: the prescribed drug, aVerilen drugs
// that may be given instead, and the prescription's drug rows.
QString EsdegerSecimSayfasi(int aVerilen)
{
    QString verilen;
    for (int r = 0; r < aVerilen; ++r)
        verilen += QStringLiteral("<tr><td><input type='checkbox' id='f:tableExHastayaVerilenIlacList:%1:checkbox3'></td>"
                                  "<td>86900000%2</td></tr>")
                       .arg(r)
                       .arg(20000 + r);
    return QStringLiteral("<form id='f'><h2>Eşdeğer Seçimi</h2><table><tr><td></td><td>Barkod</td></tr></table>"
                          "<table><tr><td><input type='checkbox' id='f:tableExRecetedeYazilanIlacList:0:checkbox6'></td>"
                          "<td>8690000000301</td></tr></table><table><tr><td></td><td>Barkod</td></tr></table><table>%1</table>"
                          "<table><tr><td></td><td>Barkod</td></tr><tr><td><input type='checkbox' id='f:tbl1:1:checkbox7'></td>"
                          "<td>X</td></tr></table><input type='button' id='f:buttonEsdegerSecimTamam' value='Tamam'></form>")
        .arg(verilen);
}

// Line breaks as a text box's value keeps them.
QString satirSonlari(QString aMetin)
{
    return aMetin.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

// Stands in for the suggestion window: it keeps the suggestions it was
// shown and hands back the product the test chose (none: -1).
class TOneriPenceresi : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr OneriListPointer MEMBER FListe)
    Q_PROPERTY(bool SGKAktarimi MEMBER FSgk)
public:
    static inline QList<QStringList> Acilislar; // the suggested products' names, each opening
    static inline int Secilen = -1;
    explicit TOneriPenceresi(QWidget *aOwner = nullptr) : TFRepoHareket(aOwner) { setWindowTitle(QStringLiteral("Vademecum Ürün Öneri")); }
    void NewEntity() override {}
    void LoadEntity(int) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoHareket::showEvent(aEvent);
        QStringList adlar;
        if (const auto *l = reinterpret_cast<const QList<UrunOneri::TOneri> *>(FListe); l && FSgk)
            for (const UrunOneri::TOneri &o : *l)
                adlar << o.UrunAdi;
        Acilislar << adlar;
        FormResult()->SetValue(QStringLiteral("StokId"), Secilen);
        FormResult()->SetResult(Secilen > 0 ? 1 : 8);
    }

private:
    quintptr FListe = 0;
    bool FSgk = false;
};

// Stands in for the LABA/SABA window: it keeps the notes' rule texts.
class TLabaSabaPenceresi : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(quintptr LabaSabaNotlariPointer MEMBER FNotlar)
public:
    static inline QStringList Kurallar;
    explicit TLabaSabaPenceresi(QWidget *aOwner = nullptr) : TFRepoInput(aOwner) { setWindowTitle(QStringLiteral("LABA SABA Listesi")); }

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        if (const auto *l = reinterpret_cast<const QList<UrunOneri::TLabaSaba> *>(FNotlar))
            for (const UrunOneri::TLabaSaba &n : *l)
                Kurallar << n.Bilgi;
    }

private:
    quintptr FNotlar = 0;
};

// Stands in for the drug-information page window: it keeps its address and whether it shows a report.
class TIlacBilgiPenceresi : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(QString Url MEMBER FUrl)
    Q_PROPERTY(bool Report MEMBER FRapor)
public:
    static inline QStringList Acilislar; // "<url>|<report>"
    explicit TIlacBilgiPenceresi(QWidget *aOwner = nullptr) : TFRepoInput(aOwner) { setWindowTitle(QStringLiteral("Vademecum İlaç Bilgileri")); }

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        Acilislar << FUrl + u'|' + (FRapor ? QStringLiteral("rapor") : QStringLiteral("sayfa"));
    }

private:
    QString FUrl;
    bool FRapor = false;
};

} // namespace

class TestSgkAktarim : public QObject {
    Q_OBJECT
    edocfx::EdocDb d;
    std::unique_ptr<ServerThread> https;
    std::unique_ptr<ServerThread> http;
    THookRegistrations kancalar;
    QList<QPair<int, int>> mesajlar; // pipe messages: kind, Param1
    TEczaneParametreleri *ep = nullptr; // the run's parameters, as set up here
    // The pipe's socket of this run only: other runs of this user never reach it.
    QTemporaryDir calisma;

    TFSGKAktarim *Ac()
    {
        auto *f = new TFSGKAktarim;
        f->setAttribute(Qt::WA_DeleteOnClose);
        sertifikayiKabulEt(f->Web());
        f->show();
        showActive(f);
        return f;
    }
    // Loads aUrl and waits until the screen has handled the page.
    static bool Yukle(TFSGKAktarim *f, const QString &aUrl)
    {
        const int once = f->IslenenSayfa();
        f->Web()->load(QUrl(aUrl));
        return QTest::qWaitFor([&] { return f->IslenenSayfa() > once && !f->Surucu()->IsRunning(); }, 20000);
    }
    static bool Bekle(TFSGKAktarim *f, int aOnce)
    {
        return QTest::qWaitFor([&] { return f->IslenenSayfa() > aOnce && !f->Surucu()->IsRunning(); }, 20000);
    }
    // A real mouse click on the page element aId, once the bridge has passed it on.
    static bool Tikla(TFSGKAktarim *f, const QString &aId)
    {
        const QString konum = betik(f, QStringLiteral("(function(){var e=document.getElementById('%1'); if(!e) return '';"
                                                      "e.scrollIntoView({block:'center'});var r=e.getBoundingClientRect();"
                                                      "return JSON.stringify([r.left+r.width/2, r.top+r.height/2]);})()")
                                           .arg(aId));
        const QJsonArray a = QJsonDocument::fromJson(konum.toUtf8()).array();
        if (a.size() != 2) {
            qWarning("no element %s on %s", qPrintable(aId), qPrintable(f->Web()->url().toString()));
            return false;
        }
        QWidget *hedef = f->Web()->focusProxy() ? f->Web()->focusProxy() : f->Web();
        QSignalSpy tik(f->Kopru(), &TSayfaKoprusu::Tiklandi);
        QTest::mouseClick(hedef, Qt::LeftButton, {}, QPoint(int(a[0].toDouble()), int(a[1].toDouble())));
        return QTest::qWaitFor([&] {
            for (const QList<QVariant> &t : tik)
                if (t.value(0).toString() == aId)
                    return true;
            return false;
        }, 10000);
    }
    static QStringList Bildirimler(const TRecordedInteraction &e, const QString &aBaslik)
    {
        QStringList r;
        for (const QString &b : e.Record->Texts(QStringLiteral("notification")))
            if (b.startsWith(aBaslik + u'|'))
                r << b;
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(calisma.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(calisma.path()));
        d.OpenEdoc();
        d.Urun(QStringLiteral("8699000000011"), QStringLiteral("PORTAL İLACI"), d.grup);
        int id = 700;
        for (const char *key : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis"})
            d.w->insert(QStringLiteral("KAYIT_NUMARASI"),
                        {{"ID", ++id}, {"ANAHTAR", QString::fromLatin1(key)}, {"ON_EK", QStringLiteral("M%1").arg(id)},
                         {"TOPLAM_UZUNLUK", 8}, {"SON_NUMARA", 0}, {"SIFIRLA_DOLDUR", "T"}, {"ROW_VERSION", 1}});
        https = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
        http = std::make_unique<ServerThread>();
        TEczaneParametreleri *e = TAppManager::GetInstance().EczaneParametreleriniYukle();
        ep = e;
        e->DefGSSKurumKartID = d.kurumId;
        e->MedulaBirKurumaAktar = true;
        e->AktarUrunGrubuID = d.grup;
        e->AktarilaniAc = true;
        e->TevziGetir = false;
        e->HastaTelGir = false;
        e->EID = QStringLiteral("eczane1");
        e->EPassword = QStringLiteral("Gizli-1");
        e->SifreGetir = true;
        e->MedulaWeb1 = https->server().url(QStringLiteral("/medula/login.jsp"));
        for (CannedServer *s : {&https->server(), &http->server()}) {
            s->setAnswer(QStringLiteral("/medula/login.jsp"), Sayfa(GirisSayfasi()));
            s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp"),
                         Sayfa(ReceteSayfasi(QStringLiteral("0"), QString())));
            s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=2A7K9Q"),
                         Sayfa(ReceteSayfasi(QStringLiteral("2A7K9Q"), KayitMesaji(QStringLiteral("2A7K9Q")))));
            s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=7KODLU"),
                         Sayfa(ReceteSayfasi(QStringLiteral("7KODLU"), KayitMesaji(QStringLiteral("7KODLU"), true), true, 1,
                                             QStringLiteral("12345678902"), QStringLiteral("ayşe"))));
            s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=9PIPESIZ"),
                         Sayfa(ReceteSayfasi(QStringLiteral("9PIPESIZ"), KayitMesaji(QStringLiteral("9PIPESIZ")), false, 1,
                                             QStringLiteral("12345678903"), QStringLiteral("fatma"))));
            s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=8KAPSAM"),
                         Sayfa(ReceteSayfasi(QStringLiteral("8KAPSAM"), KayitMesaji(QStringLiteral("8KAPSAM")), false, 1,
                                             QStringLiteral("12345678904"))
                                   .replace(QStringLiteral("4C Sigortalı (Emekli Sandığı)"), QStringLiteral("Yeni Bir Kapsam"))));
            s->setAnswer(QStringLiteral("/medula/eczane/ManuelReceteIslem.jsp"),
                         Sayfa(QStringLiteral("Manuel Reçete <input id='form1:buttonManuelReceteYeni'>")
                               + KayitMesaji(QStringLiteral("5MANUEL"))));
            s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=3KONTROL"),
                         Sayfa(ReceteSayfasi(QStringLiteral("3KONTROL"), KayitMesaji(QStringLiteral("3KONTROL")), false, 1,
                                             QStringLiteral("12345678906"), QStringLiteral("hülya"))));
            s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem2.jsp?goster=3KONTROL"),
                         Sayfa(ReceteSayfasi(QStringLiteral("3KONTROL"), QString(), false, 1, QStringLiteral("12345678906"),
                                             QStringLiteral("hülya"))));
            s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=6LISTE"),
                         Sayfa(ReceteSayfasi(QStringLiteral("6LISTE"), KayitMesaji(QStringLiteral("6LISTE")), false, 1,
                                             QStringLiteral("12345678905"), QStringLiteral("zeynep"))));
            for (const char *no : {"2A7K9Q", "XYZ999", "2A7-K9Q"})
                s->setAnswer(QStringLiteral("/medula/eczane/ReceteSil.jsp?no=") + QString::fromLatin1(no),
                             Sayfa(SilindiSayfasi(QString::fromLatin1(no))));
        }
        {
            // F6's pages: the list, the ITS sale, back, the data-matrix end and the print.
            CannedServer &s = https->server();
            const QString kodlar = Tools::KarekodOlustur(QStringLiteral("8699000000011"), QStringLiteral("F6S1"), QStringLiteral("P1"),
                                                         QStringLiteral("270531"), QString(QChar(29)))
                + QStringLiteral("\nbozuk satır");
            const auto git = [](const char *aDeger, const QString &aAdres) {
                return QStringLiteral("<input type='button' value='%1' onclick=\"location.href='%2'\">")
                    .arg(QString::fromUtf8(aDeger), aAdres);
            };
            QString onay = ReceteSayfasi(QStringLiteral("4F6ZNC"), KayitMesaji(QStringLiteral("4F6ZNC")));
            onay.replace(QStringLiteral("KarekodIslem.jsp'"), QStringLiteral("KarekodIslem.jsp?liste=1'"));
            s.setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=4F6ZNC"), Sayfa(onay));
            const QString karekod = QStringLiteral("<h3>Karekod İşlemleri</h3><textarea id='form1:textarea1' name='form1:textarea1'>")
                + kodlar + QStringLiteral("</textarea><input type='button' id='form1:buttonSatisIptali' value='Satış İptali'>");
            s.setAnswer(QStringLiteral("/medula/eczane/KarekodIslem.jsp?liste=1"),
                        Sayfa(QStringLiteral("<form id='form1'>") + karekod
                              + git("ITS Satış Bildirimi", QStringLiteral("/medula/eczane/KarekodIslem.jsp?satis=1")) + QStringLiteral("</form>")));
            s.setAnswer(QStringLiteral("/medula/eczane/KarekodIslem.jsp?satis=1"),
                        Sayfa(QStringLiteral("<form id='form1'><b>Satış Bildirimi Yapıldı</b>") + karekod
                              + git("Geri Dön", QStringLiteral("/medula/eczane/ReceteIslem.jsp?son=4F6ZNC")) + QStringLiteral("</form>")));
            QString son = ReceteSayfasi(QStringLiteral("4F6ZNC"), QString());
            son.replace(QStringLiteral("value='Listele'"), QStringLiteral("value='Karekod Sonlandır'"));
            son.replace(QStringLiteral("KarekodIslem.jsp'"), QStringLiteral("ReceteIslem.jsp?yazdir=4F6ZNC'"));
            s.setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?son=4F6ZNC"), Sayfa(son));
            s.setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?yazdir=4F6ZNC"),
                        Sayfa(QStringLiteral("<form id='f'><span id='f:t13'>4F6ZNC</span><input type='button' value='Yazdır' "
                                             "onclick=\"window.__yazdir=(window.__yazdir||0)+1\"></form>")));
        }
        {
            // The list of page 2, the report page, and the continuation's start and drug pages.
            CannedServer &s = https->server();
            QList<TListeSatiriFx> liste;
            for (int r = 0; r < 20; ++r)
                liste << TListeSatiriFx{r == 0 || r == 3 || r == 4 ? QStringLiteral("6LISTE") : QStringLiteral("YOK%1").arg(r),
                                        r == 3 ? QStringLiteral("Sonlandırılmadı") : QStringLiteral("Sonlandırıldı"),
                                        r == 4 ? QStringLiteral("K") : QString()};
            s.setAnswer(QStringLiteral("/medula/eczane/ReceteListe.jsp?sayfa=2"), Sayfa(ReceteListesiSayfasi(1, liste)));
            s.setAnswer(QStringLiteral("/medula/eczane/RaporGoruntule.jsp"),
                        Sayfa(RaporSayfasi({{QStringLiteral("SGKF01"), QStringLiteral("PORTAL ETKEN"), QStringLiteral("Günde 2 x 1")},
                                            {QStringLiteral("SGKF01"), QStringLiteral("PORTAL ETKEN"), QStringLiteral("Günde 3 x 1")},
                                            {QStringLiteral("SGKF99"), QStringLiteral("BAŞKA ETKEN"), QStringLiteral("Günde 1 x 1")}})));
            s.setAnswer(QStringLiteral("/medula/eczane/UtsIslemleri.jsp"),
                        Sayfa(QStringLiteral("<h2>ÜTS İşlemleri</h2><div>ÜTS Bildirimi Zorunlu İlaçlar</div><table><tr><td></td>"
                                             "<td>Barkod</td><td>İlaç Adı</td></tr><tr><td></td><td>8699000000011</td>"
                                             "<td>PORTAL İLACI</td></tr><tr><td></td><td>8680000009999</td><td>yeni ürün ılık</td></tr>"
                                             "<tr><td></td><td></td><td>BARKODSUZ</td></tr></table>")));
            {
                // The data-matrix page of a prescription, its box deep in the page as on Medula.
                const QString kod = Tools::KarekodOlustur(QStringLiteral("8699000000011"), QStringLiteral("KS1"), QStringLiteral("P1"),
                                                          QStringLiteral("270531"), QString(QChar(29)));
                s.setAnswer(QStringLiteral("/medula/eczane/KarekodIslem.jsp?sayim=1"),
                            Sayfa(QStringLiteral("<h3>Karekod İşlemleri</h3><form id='form1'><table><tr><td><div><div><div><div>"
                                                 "<textarea id='form1:textarea1' name='form1:textarea1'>%1\nbozuk</textarea>"
                                                 "</div></div></div></div></td></tr></table>"
                                                 "<input type='button' id='form1:buttonSatisIptali' value='Satış İptali'>"
                                                 "<input type='button' id='form1:buttonGeriDon' value='Geri Dön'></form>")
                                      .arg(kod)));
            }
            s.setAnswer(QStringLiteral("/medula/anasayfa.jsp"), Sayfa(AnaSayfa(QStringLiteral("/medula/eczane/DevamIlac.jsp"))));
            s.setAnswer(QStringLiteral("/medula/eczane/DevamIlac.jsp"), Sayfa(DevamReceteSayfasi()));
        }
        // The report library's dose rule, as the program's wiring installs it.
        kancalar << MedulaSayfaEkleri::RaporDozKurali.Install(
            [](TReceteDto &aRecete, const std::function<bool(const QString &, const QString &)> &aEslesir) {
                RaporluIlacKontrol::Kontrol(aRecete, aEslesir);
            });
        kancalar << TMedulaServer::SetHandler(ApplicationConsts::midCloseRecete, [this](const TMessagePacket &p) {
            mesajlar << qMakePair(int(ApplicationConsts::midCloseRecete), p.Param1);
        });
        kancalar << TMedulaServer::SetHandler(ApplicationConsts::midLoadRecete, [this](const TMessagePacket &p) {
            mesajlar << qMakePair(int(ApplicationConsts::midLoadRecete), p.Param1);
        });
    }
    void cleanupTestCase()
    {
        closeShownWindows();
        QTest::qWait(50);
        https.reset();
        http.reset();
        d.CloseShared();
    }
    void cleanup() { closeShownWindows(); }

    void girisYalnizcaAyarliHttpsSayfasina()
    {
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QCOMPARE(f->windowTitle(), QStringLiteral("SGK Tarayıcı"));
        // The configured https login page gets the account.
        QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("document.getElementById('j_username')&&document.getElementById('j_username').value")),
                                  QStringLiteral("eczane1"), 20000);
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('j_password').value")), QStringLiteral("Gizli-1"));
        // The same page over http, and on another host name, stays empty.
        for (const QString &adres : {http->server().url(QStringLiteral("/medula/login.jsp")),
                                     https->server().url(QStringLiteral("/medula/login.jsp")).replace(QStringLiteral("127.0.0.1"),
                                                                                                     QStringLiteral("localhost"))}) {
            QVERIFY2(Yukle(f, adres), qPrintable(adres));
            QCOMPARE(betik(f, QStringLiteral("document.getElementById('j_username').value")), QString());
            QCOMPARE(betik(f, QStringLiteral("document.getElementById('j_password').value")), QString());
        }
    }

    void onaylananReceteBirKezKaydedilir()
    {
      try {
        TMedulaServer pipe;
        pipe.SetActive(true);
        QVERIFY(pipe.Active());
        mesajlar.clear();
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        const QString kok = https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"));
        // Before Medula's confirmation nothing is saved.
        QVERIFY(Yukle(f, kok));
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '2A7K9Q'")), 0);
        QVERIFY(Yukle(f, kok + QStringLiteral("?onay=2A7K9Q")));
        QTRY_VERIFY2_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '2A7K9Q'")) == 1,
                                  qPrintable(etkilesim.Record->Texts(QStringLiteral("notification")).join(u'\n')), 20000);
        const int id = d.Sayac(QStringLiteral("SELECT STOK_FIS_ID FROM RECETE WHERE ISLEM_NO = '2A7K9Q'"));
        QCOMPARE(f->KaydedilenReceteId(), id);
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).size(), 1);
        QVERIFY(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).first().startsWith(
            QStringLiteral("Reçete Aktarıldı|GÜLŞEN ÖZTÜRK\nTahsil E.Tutar:")));
        QVERIFY(f->redtBilgi2()->toPlainText().contains(QStringLiteral("2A7K9Q nolu Reçete Kaydedildi.")));
        // The drug table got its stock column: no stock shows "0" and marks the name.
        QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("var c=document.getElementById('f:tbl1:0:tdtext1');c?c.innerText:''")),
                                  QStringLiteral("0"), 10000);
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1').rows[0].cells[8].innerText")), QStringLiteral("Mevcut"));
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:0:t6').style.background")),
                 QStringLiteral("rgb(237, 177, 249)"));
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:0:tdimg1').firstChild.name")), QStringLiteral("8699000000011"));
        // The main copy is told to close what it has open, then to load the saved one.
        QTRY_COMPARE_WITH_TIMEOUT(mesajlar.size(), 2, 10000);
        QCOMPARE(mesajlar.at(0), qMakePair(int(ApplicationConsts::midCloseRecete), 0));
        QCOMPARE(mesajlar.at(1), qMakePair(int(ApplicationConsts::midLoadRecete), id));

        // A reload of the confirmation is no new confirmation: nothing saved again.
        const int once = f->IslenenSayfa();
        f->Web()->reload();
        QVERIFY(Bekle(f, once));
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).size(), 1);
        QCOMPARE(mesajlar.size(), 2);
        QCOMPARE(d.Sayac(QStringLiteral("SELECT STOK_FIS_ID FROM RECETE WHERE ISLEM_NO = '2A7K9Q'")), id);

        // The confirmation written with character references saves as well.
        QVERIFY(Yukle(f, kok + QStringLiteral("?onay=7KODLU")));
        QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '7KODLU'")), 1, 20000);
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).size(), 2);

        // On the manual prescription page the confirmation saves nothing.
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ManuelReceteIslem.jsp"))));
        QCOMPARE(f->ActivePage(), mstManuelRecete);
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '5MANUEL'")), 0);
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).size(), 2);
        QVERIFY2(etkilesim.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(etkilesim.Record->Texts(QStringLiteral("message")).join(u'\n')));
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    void pipeSunucusuYokkenKayit()
    {
        mesajlar.clear();
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=9PIPESIZ"))));
        QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '9PIPESIZ'")), 1, 20000);
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).size(), 1);
        QVERIFY(mesajlar.isEmpty());
    }

    // A save that fails says why, and leaves nothing half-saved.
    void aktarilamadiNedeniyle()
    {
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=8KAPSAM"))));
        QTRY_VERIFY_WITH_TIMEOUT(!Bildirimler(etkilesim, QStringLiteral("Reçete Aktarılamadı!")).isEmpty(), 10000);
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarılamadı!")).first(),
                 QStringLiteral("Reçete Aktarılamadı!|Reçetenin kapsamı tanınmadı: \"Yeni Bir Kapsam\". Reçete kaydedilmedi."));
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '8KAPSAM'")), 0);
        QCOMPARE(f->KaydedilenReceteId(), 0);
    }

    void silinenRecete()
    {
        const QString sil = https->server().url(QStringLiteral("/medula/eczane/ReceteSil.jsp?no="));
        {
            // A number this pharmacy never saved.
            TRecordedInteraction etkilesim;
            TFSGKAktarim *f = Ac();
            QVERIFY(Yukle(f, sil + QStringLiteral("XYZ999")));
            QCOMPARE(Bildirimler(etkilesim, QStringLiteral("İTS Bildirimi")), QStringList{QStringLiteral("İTS Bildirimi|Reçete  Bulunamadı!")});
            // A garbled number: nothing deleted, a warning that says why.
            QVERIFY(Yukle(f, sil + QStringLiteral("2A7-K9Q")));
            QCOMPARE(Bildirimler(etkilesim, QStringLiteral("İTS Bildirimi")).size(), 2);
            QVERIFY(Bildirimler(etkilesim, QStringLiteral("İTS Bildirimi")).last().contains(QStringLiteral("okunamadı")));
            f->close();
        }
        {
            // The prescription shown is the one Medula deleted: it goes.
            TRecordedInteraction etkilesim;
            TFSGKAktarim *f = Ac();
            QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=2A7K9Q"))));
            QCOMPARE(f->ReceteDto().IslemNo, QStringLiteral("2A7K9Q"));
            // Another number than the one shown is left alone.
            QVERIFY(Yukle(f, sil + QStringLiteral("XYZ999")));
            QVERIFY(Bildirimler(etkilesim, QStringLiteral("İTS Bildirimi")).last().contains(QStringLiteral("ekrandaki reçete")));
            QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '2A7K9Q'")), 1);
            QVERIFY(Yukle(f, sil + QStringLiteral("2A7K9Q")));
            QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '2A7K9Q'")), 0, 10000);
            QCOMPARE(Bildirimler(etkilesim, QStringLiteral("İTS Bildirimi")).last(), QStringLiteral("İTS Bildirimi|Reçete  Silindi!"));
        }
    }

    // F6 on a saved prescription: list, ITS sale (its packs saved), back, data-matrix end, print; one page after the other.
    void f6Zinciri()
    {
      try {
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=4F6ZNC"))));
        QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '4F6ZNC'")), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 10000);
        QVERIFY(keyClickActive(f->btnListYazSon(), Qt::Key_F6));
        QTRY_VERIFY2_WITH_TIMEOUT(f->Web()->url().query().contains(QLatin1String("yazdir=4F6ZNC")),
                                  qPrintable(f->Web()->url().toString() + u' ' + etkilesim.Record->Texts(QStringLiteral("notification")).join(u';')), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("String(window.__yazdir||0)")), QStringLiteral("1"), 20000);
        QVERIFY(!f->TusZinciri().Suruyor());
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Seri Bilgileri")), QStringList{QStringLiteral("Seri Bilgileri|Seri Bilgileri Çekildi!!")});
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SERI_NO = 'F6S1'")), 1);
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // Key-up in the identity field reaches the screen through the bridge (the page's own scripts never see it).
    void kimlikAlanindaHastaSecici()
    {
        TRecordedInteraction etkilesim;
        // More patients than the picker's first page whose numbers begin with the digits typed, whatever ran before.
        for (int i = 0; i < 105; ++i)
            TDBConnection::GetInstance().Connection()->Execute(
                QStringLiteral("UPDATE HASTA SET TC_KIMLIK_NO = ? WHERE CARI_ID = ?"),
                {QStringLiteral("123999%1").arg(i, 5, 10, QChar(u'0')), d.Hasta(QStringLiteral("SEÇİCİ %1").arg(i, 3, 10, QChar(u'0')))});
        const int eslesen = d.Sayac(QStringLiteral("SELECT count(*) FROM HASTA WHERE TC_KIMLIK_NO LIKE '123%'"));
        TFSGKAktarim *f = Ac();
        QSignalSpy hazir(f->Kopru(), &TSayfaKoprusu::Hazir);
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
        QTRY_VERIFY_WITH_TIMEOUT(hazir.count() >= 1, 10000);
        // The page's own world has no way to the bridge.
        QCOMPARE(betik(f, QStringLiteral("typeof qt === 'undefined' || typeof qt.webChannelTransport === 'undefined'")),
                 QStringLiteral("true"));
        betik(f, QStringLiteral("var e=document.getElementById('f:t18');e.value='';e.focus();true"));
        QWidget *hedef = f->Web()->focusProxy() ? f->Web()->focusProxy() : f->Web();
        QSignalSpy tuslar(f->Kopru(), &TSayfaKoprusu::TusBirakildi);
        QTest::keyClicks(hedef, QStringLiteral("12"));
        QTRY_COMPARE_WITH_TIMEOUT(tuslar.count(), 2, 10000);
        QVERIFY(!f->pnlHasta()->isVisible());
        QTest::keyClicks(hedef, QStringLiteral("3"));
        QTRY_VERIFY_WITH_TIMEOUT(f->pnlHasta()->isVisible(), 10000);
        QAbstractItemModel *liste = f->HastaListesi()->model();
        // The first page at once; scrolled to the end, every patient whose number begins so.
        QCOMPARE(liste->rowCount(), 100);
        QVERIFY(liste->canFetchMore({}));
        f->HastaListesi()->scrollToBottom();
        QTRY_COMPARE_WITH_TIMEOUT(liste->rowCount(), std::min(eslesen, 200), 10000);
        while (liste->canFetchMore({}))
            liste->fetchMore({});
        QCOMPARE(liste->rowCount(), eslesen);
        QSet<QString> numaralar;
        for (int r = 0; r < liste->rowCount(); ++r) {
            QCOMPARE(liste->index(r, 0).data().toString().left(3), QStringLiteral("123"));
            numaralar << liste->index(r, 0).data().toString();
        }
        QCOMPARE(int(numaralar.size()), eslesen);
        QCOMPARE(liste->headerData(0, Qt::Horizontal).toString(), QStringLiteral("TC. Kimlik No"));
        // Enter on the second row writes that patient's number into the field and hides the picker.
        const QString ikinci = liste->index(1, 0).data().toString();
        f->HastaListesi()->setFocus();
        f->HastaListesi()->setCurrentIndex(liste->index(1, 0));
        QTest::keyClick(f->HastaListesi(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!f->pnlHasta()->isVisible(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("document.getElementById('f:t18').value")), ikinci, 10000);
        betik(f, QStringLiteral("var e=document.getElementById('f:t18');e.value='123';e.focus();true"));
        // Eleven digits hide it again.
        QTest::keyClicks(hedef, QStringLiteral("45678901"));
        QTRY_VERIFY_WITH_TIMEOUT(!f->pnlHasta()->isVisible(), 10000);
    }

    // A list page of page 2: rows by ids 20–39, "+" for a controlled local prescription, "-" otherwise; unknown in
    // #800000, open in #80007f, marked italic on #99FFCC, a coloured drug in #c061c6; all from one look-up.
    void receteListesiRenkleri()
    {
      try {
        TRecordedInteraction etkilesim;
        TEczaneParametreleri *e = ep;
        TFSGKAktarim *f = Ac();
        e->Renklendir = true;
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=6LISTE"))));
        QTRY_VERIFY2_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '6LISTE'")) == 1,
                                  qPrintable(etkilesim.Record->Texts(QStringLiteral("notification")).join(u'\n')), 20000);
        {
            TReceteService r;
            r.UpdateReceteKontrolEdildi(QStringLiteral("6LISTE"), true);
        }
        const QString liste = https->server().url(QStringLiteral("/medula/eczane/ReceteListe.jsp?sayfa=2"));
        QVERIFY(Yukle(f, liste));
        const auto hucre = [f](int n, const char *aSon, const char *aOzellik) {
            return betik(f, QStringLiteral("var e=document.getElementById('form1:tableExReceteList:%1:%2');e?%3:'<yok>'")
                                .arg(n)
                                .arg(QLatin1String(aSon), QLatin1String(aOzellik)));
        };
        QCOMPARE(hucre(20, "tdtext1", "e.innerText"), QStringLiteral("+"));
        QCOMPARE(hucre(21, "tdtext1", "e.innerText"), QStringLiteral("-"));
        QCOMPARE(hucre(39, "tdtext1", "e.innerText"), QStringLiteral("-"));
        QCOMPARE(hucre(20, "text88", "e.style.color"), QString());
        QCOMPARE(hucre(21, "text88", "e.style.color"), QStringLiteral("rgb(128, 0, 0)"));
        QCOMPARE(hucre(39, "text15", "e.style.color"), QStringLiteral("rgb(128, 0, 0)"));
        QCOMPARE(hucre(23, "text88", "e.style.color"), QStringLiteral("rgb(128, 0, 127)"));
        QCOMPARE(hucre(24, "text88", "e.style.fontStyle"), QStringLiteral("italic"));
        QCOMPARE(hucre(24, "text88", "e.style.background"), QStringLiteral("rgb(153, 255, 204)"));
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('form1:tableExReceteList').rows[0].innerText.indexOf('Kont.')>=0")),
                 QStringLiteral("true"));
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('form1:tableExReceteList').rows[0].cells[1].innerText")),
                 QStringLiteral("S"));
        QVERIFY(f->chkFBBilgiGetir()->isEnabled());

        // A drug of the coloured-prescription list on the local prescription.
        const int stok = d.Sayac(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8699000000011'"));
        TDBConnection::GetInstance().Connection()->Execute(
            QStringLiteral("UPDATE STOK SET RENKLI_RECETE_GIRIS_UYARISI = 'T', RRECETE_UYARI_TIP = $1 WHERE ID = $2"),
            {int(rrstipKirmizi), stok});
        QVERIFY(Yukle(f, liste));
        QCOMPARE(hucre(20, "text88", "e.style.color"), QStringLiteral("rgb(192, 97, 198)"));
        QCOMPARE(hucre(20, "tdtext1", "e.innerText"), QStringLiteral("+"));
        TDBConnection::GetInstance().Connection()->Execute(
            QStringLiteral("UPDATE STOK SET RENKLI_RECETE_GIRIS_UYARISI = 'F', RRECETE_UYARI_TIP = -1 WHERE ID = $1"), {stok});
        // Without the parameter only the marks are written.
        e->Renklendir = false;
        QVERIFY(Yukle(f, liste));
        QCOMPARE(hucre(21, "text88", "e.style.color"), QString());
        QCOMPARE(hucre(21, "tdtext1", "e.innerText"), QStringLiteral("-"));
        QVERIFY2(etkilesim.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(etkilesim.Record->Texts(QStringLiteral("message")).join(u'\n')));
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // A report's ingredient rows coloured by the prescription's dosage: the matching one green, another red, one no drug carries as it was.
    void raporDozRenkleri()
    {
      try {
        TRecordedInteraction etkilesim;
        TEczaneParametreleri *e = ep;
        e->IlacDozKontrol = true;
        const int stok = d.Sayac(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8699000000011'"));
        TDBConnection::GetInstance().Connection()->Execute(QStringLiteral("UPDATE STOK SET SGK_KODU = 'SGKF01' WHERE ID = $1"), {stok});
        TFSGKAktarim *f = Ac();
        // The prescription page (usage 2, dose 1, daily) is read; then its report.
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
        QCOMPARE(f->ReceteDto().IlacItems.size(), 1);
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/RaporGoruntule.jsp"))));
        const auto renk = [f](int k, const char *aSon, const char *aOzellik) {
            return betik(f, QStringLiteral("document.getElementById('form1:tableEx1:%1:%2').style.%3").arg(k).arg(QLatin1String(aSon), QLatin1String(aOzellik)));
        };
        QCOMPARE(renk(0, "text62", "background"), QStringLiteral("rgb(0, 128, 0)"));
        QCOMPARE(renk(0, "text76", "color"), QStringLiteral("rgb(255, 255, 255)"));
        QCOMPARE(renk(1, "text24", "background"), QStringLiteral("rgb(255, 0, 0)"));
        QCOMPARE(renk(2, "text62", "background"), QString());
        QCOMPARE(f->ReceteDto().EtkenMaddeItems.size(), 3);
        e->IlacDozKontrol = false;
        TDBConnection::GetInstance().Connection()->Execute(QStringLiteral("UPDATE STOK SET SGK_KODU = '' WHERE ID = $1"), {stok});
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // The continuation prescription on the drug page: each drug searched and chosen, "f:buttonIlacEkle" pressed
    // for the sixth drug on only, the special case chosen, the waiting panel gone at the end.
    void devamRecetesi_data()
    {
        QTest::addColumn<int>("ilacSayisi");
        QTest::addColumn<bool>("dogalAfet");
        QTest::addColumn<int>("ilacEkle");
        QTest::addColumn<QString>("ozelDurum");
        QTest::newRow("continuation, 7 drugs") << 7 << false << 2 << "418";
        QTest::newRow("natural disaster, 5 drugs") << 5 << true << 0 << "484";
    }
    void devamRecetesi()
    {
      try {
        QFETCH(int, ilacSayisi);
        QFETCH(bool, dogalAfet);
        QFETCH(int, ilacEkle);
        QFETCH(QString, ozelDurum);
        TRecordedInteraction etkilesim;
        TEczaneParametreleri *e = ep;
        const QString eski = e->MedulaWeb1;
        e->MedulaWeb1 = https->server().url(QStringLiteral("/medula/anasayfa.jsp"));
        TFSGKAktarim *f = Ac();
        QList<TSGKIlacDto> ilaclar;
        for (int i = 0; i < ilacSayisi + 1; ++i) {
            TSGKIlacDto l;
            l.Selected = i != 2; // one drug not chosen
            l.UrunAdi = QStringLiteral("İLAÇ %1").arg(i);
            l.Adet = i + 1;
            l.Periyot = i == 1 ? QStringLiteral("Haftada") : QStringLiteral("Günde");
            l.KullanimAdet = QStringLiteral("2");
            l.Doz = QStringLiteral("1");
            ilaclar << l;
        }
        f->DevamRecetesiOlustur(ilaclar, QStringLiteral("12345678901"), dogalAfet);
        QVERIFY(f->DevamRecetesiSuruyor());
        QTRY_VERIFY_WITH_TIMEOUT(!f->DevamRecetesiSuruyor(), 60000);
        e->MedulaWeb1 = eski;
        QVERIFY2(etkilesim.Record->Texts(QStringLiteral("notification")).isEmpty(),
                 qPrintable(etkilesim.Record->Texts(QStringLiteral("notification")).join(u'\n')));
        QVERIFY(!f->pnlDevamRecetesiWaiting()->isVisible());
        QCOMPARE(betik(f, QStringLiteral("String(window.__ilacEkle)")), QString::number(ilacEkle));
        QCOMPARE(betik(f, QStringLiteral("window.__aranan.length")), QString::number(ilacSayisi));
        QCOMPARE(betik(f, QStringLiteral("window.__aranan[2]")), QStringLiteral("İLAÇ 3"));
        QCOMPARE(betik(f, QStringLiteral("window.__ozelDurum")), ozelDurum);
        QCOMPARE(betik(f, QStringLiteral("String(window.__teshisKapandi)")), QStringLiteral("1"));
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:t18').value")), QStringLiteral("12345678901"));
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:text37').value")), QStringLiteral("12345678901"));
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:menu4').value")), QStringLiteral("K"));
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:1:m1').value")), QStringLiteral("4"));
        const int son = ilacSayisi - 1;
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:%1:t1').value").arg(son)),
                 QStringLiteral("86990000%1").arg(20000 + son));
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:%1:t2').value").arg(son)), QString::number(ilacSayisi + 1));
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:%1:t5').value").arg(son)), QStringLiteral("1"));
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:%1:t3').value").arg(son)), QStringLiteral("2"));
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // The side panel after a save: the control mark toggles and is stored; the patient's notes make "Notlar" blink;
    // windows of other libraries that are not registered leave their buttons disabled.
    void yanPanel()
    {
      try {
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QPushButton *kontrol = f->YanDugme(QStringLiteral("btnKontrol"));
        QVERIFY(kontrol && !kontrol->isEnabled());
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=3KONTROL"))));
        QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '3KONTROL'")), 1, 20000);
        QVERIFY(kontrol->isEnabled());
        QCOMPARE(kontrol->text(), QStringLiteral("Kontrol Edilmedi"));
        QTest::mouseClick(kontrol, Qt::LeftButton);
        QVERIFY(kontrol->text() != QStringLiteral("Kontrol Edilmedi"));
        QVERIFY(QDateTime::fromString(kontrol->text(), QStringLiteral("dd.MM.yyyy HH:mm:ss")).isValid());
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '3KONTROL' AND KONTROL_EDILDI = 'T'")), 1);
        QTest::mouseClick(kontrol, Qt::LeftButton);
        QCOMPARE(kontrol->text(), QStringLiteral("Kontrol Edilmedi"));
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '3KONTROL' AND KONTROL_EDILDI = 'T'")), 0);
        for (const char *ad : {"btnTahsilat", "btnRaporlar", "btnVademecumEtkilesim", "btnTarifYazdir", "btnBorcIlac"})
            QVERIFY2(!f->YanDugme(QLatin1String(ad))->isEnabled(), ad);

        // The patient has notes now: the prescription shown again makes "Notlar" blink.
        QPushButton *notlar = f->YanDugme(QStringLiteral("btnNotlar"));
        QVERIFY(!notlar->isEnabled());
        TDBConnection::GetInstance().Connection()->Execute(
            QStringLiteral("UPDATE HASTA SET NOTLAR = convert_to('Şeker hastası', 'UTF8') WHERE TC_KIMLIK_NO = '12345678906'"));
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem2.jsp?goster=3KONTROL"))));
        QVERIFY(notlar->isEnabled());
        const QString once = notlar->styleSheet();
        QTRY_VERIFY_WITH_TIMEOUT(notlar->styleSheet() != once, 5000);
        // The local prescription's stored state shows on its page.
        QCOMPARE(kontrol->text(), QStringLiteral("Kontrol Edilmedi"));
        QVERIFY(kontrol->isEnabled());
        // Back resets the side panel.
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btnBack")), Qt::LeftButton);
        QVERIFY(!notlar->isEnabled());
        QVERIFY(!kontrol->isEnabled());
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // "İlaç Sorgu Yazdır" hands the used-drug page's rows (page 2: ids from
    // 20, the dose as shown, the entry date 15 days before) and the page's
    // patient to the end-date window; a page without the drug table opens
    // nothing.
    void ilacBitimListesi()
    {
      try {
        QList<QVariantMap> acilan;
        QList<QList<TIlacBitimListesiDto>> listeler;
        const THookRegistration kayit = TWindowRegistry::Instance().Install(
            QStringLiteral("TFRecIlacBitimListesi"), [&](QWidget *, const TFormParameters &aParametreler) -> std::unique_ptr<QWidget> {
                QVariantMap m;
                for (const auto &[ad, deger] : aParametreler)
                    m.insert(ad, deger);
                acilan << m;
                listeler << *reinterpret_cast<const QList<TIlacBitimListesiDto> *>(m.value(QStringLiteral("IlacAktarimListPointer")).value<quintptr>());
                return nullptr;
            });
        const QString l = QStringLiteral("form1:tableExKisiIlacList:");
        QString t = QStringLiteral("<form id='form1'><h1>Kullanılan İlaç Listesi</h1><span id='form1:text18'>12345678901*</span>"
                                   "<span id='form1:text7'>AYŞE </span><span id='form1:text6'>YILMAZ</span>"
                                   "<table><tr><td></td><td>Reçete No</td><td>İlaç Adı</td></tr>");
        const QList<QStringList> satirlar{{"A İLAÇ", "20.03.2025", "04.02", "3"}, {"B İLAÇ", "01.04.2025", "", "x"}};
        for (int r = 0; r < satirlar.size(); ++r) {
            const QString k = l + QString::number(20 + r) + QLatin1Char(':');
            const auto span = [&](const char *aSutun, const QString &aMetin) {
                return QStringLiteral("<span id='%1%2'>%3</span>").arg(k, QLatin1String(aSutun), aMetin);
            };
            t += QStringLiteral("<tr><td></td><td>R%1</td><td>%2%3%4%5%6</td></tr>")
                     .arg(QString::number(20 + r), span("text15", satirlar.at(r).at(0)), span("text13", satirlar.at(r).at(1)),
                          span("text26", satirlar.at(r).at(2)), span("text18", satirlar.at(r).at(3)),
                          span("text17", QStringLiteral("Günde 2 x 1")));
        }
        t += QStringLiteral("<tr><td>1 2</td></tr></table><input type='hidden' id='%1web1__pagerWeb' name='%1web1__pagerWeb' "
                            "value='1'></form>")
                 .arg(l);
        https->server().setAnswer(QStringLiteral("/medula/eczane/KullanilanIlac.jsp"), Sayfa(t));

        TFSGKAktarim *f = Ac();
        QPushButton *b = f->YanDugme(QStringLiteral("dxBarLargeButton1"));
        QVERIFY(b && b->isEnabled());
        QCOMPARE(b->text(), QStringLiteral("İlaç Sorgu Yazdır"));
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(f->Surucu()->IsRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 10000);
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/KullanilanIlac.jsp"))));
        QTest::mouseClick(b, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(acilan.size(), 1, 10000);
        QCOMPARE(acilan.at(0).value(QStringLiteral("HastaAdi")).toString(), QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(acilan.at(0).value(QStringLiteral("TcNo")).toString(), QString());
        const QList<TIlacBitimListesiDto> &r = listeler.at(0);
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.at(0).StokAdi, QStringLiteral("A İLAÇ"));
        QCOMPARE(r.at(0).VerilecegiTarih.date(), QDate(2025, 3, 20));
        QCOMPARE(r.at(0).RecGirisTarihi.date(), QDate(2025, 3, 5));
        QCOMPARE(r.at(0).Miktar, 3.0);
        QCOMPARE(r.at(0).KullanimDozu, QStringLiteral("Günde 2 x 1"));
        QCOMPARE(r.at(0).RaporTeshis, QStringLiteral("04.02"));
        QCOMPARE(r.at(1).StokAdi, QStringLiteral("B İLAÇ"));
        QCOMPARE(r.at(1).Miktar, 0.0);
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // "Tahsilat" opens the payment dialog on the saved prescription with the
    // patient's name and no debt; its answer 1 has the main copy close and
    // load that prescription again. "Borç İlaç" and F7 open the owed-drug
    // picker for the prescription's patient.
    void tahsilatVeBorcIlac()
    {
      try {
        https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=4TAHSIL"),
                                  Sayfa(ReceteSayfasi(QStringLiteral("4TAHSIL"), KayitMesaji(QStringLiteral("4TAHSIL")), false, 1,
                                                      QStringLiteral("12345678907"), QStringLiteral("nermin"))));
        const THookRegistration kayit =
            TWindowRegistry::Instance().Install(QStringLiteral("TFReceteSatisTahsilat"), PencereFabrikasi<TTahsilatPenceresi>());
        const THookRegistration borcKaydi =
            TWindowRegistry::Instance().Install(QStringLiteral("TFSGKBorcIlac"), PencereFabrikasi<TBorcIlacPenceresi>());
        TTahsilatPenceresi::Acilislar.clear();
        TBorcIlacPenceresi::Acilislar.clear();
        TMedulaServer pipe;
        pipe.SetActive(true);
        QVERIFY(pipe.Active());
        mesajlar.clear();
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QPushButton *b = f->YanDugme(QStringLiteral("btnTahsilat"));
        QVERIFY(b && !b->isEnabled());
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=4TAHSIL"))));
        QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '4TAHSIL'")), 1, 20000);
        const int id = d.Sayac(QStringLiteral("SELECT STOK_FIS_ID FROM RECETE WHERE ISLEM_NO = '4TAHSIL'"));
        QTRY_COMPARE_WITH_TIMEOUT(mesajlar.size(), 2, 10000); // the save's own
        mesajlar.clear();
        QVERIFY(b->isEnabled());
        TDialogAnswers cevap;
        cevap.expectWindow<QDialog>(QStringLiteral("Tahsilat"), [](QWidget *w) { w->close(); });
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(cevap.waitAllAnswered());
        QCOMPARE(TTahsilatPenceresi::Acilislar.size(), 1);
        QCOMPARE(TTahsilatPenceresi::Acilislar.at(0).at(0).toInt(), id);
        QVERIFY(TTahsilatPenceresi::Acilislar.at(0).at(1).toString().startsWith(QStringLiteral("NERMİN")));
        QCOMPARE(TTahsilatPenceresi::Acilislar.at(0).at(2).toDouble(), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(mesajlar.size(), 2, 10000);
        QCOMPARE(mesajlar.at(0), qMakePair(int(ApplicationConsts::midCloseRecete), 0));
        QCOMPARE(mesajlar.at(1), qMakePair(int(ApplicationConsts::midLoadRecete), id));

        const int hasta = d.Sayac(QStringLiteral("SELECT CARI_ID FROM HASTA WHERE TC_KIMLIK_NO = '12345678907'"));
        QVERIFY(hasta > 0);
        QPushButton *borc = f->YanDugme(QStringLiteral("btnBorcIlac"));
        QVERIFY(borc && borc->isEnabled());
        {
            TDialogAnswers c;
            c.expectWindow<QDialog>(QStringLiteral("Borç İlaç"), [](QWidget *w) { w->close(); });
            QTest::mouseClick(borc, Qt::LeftButton);
            QVERIFY(c.waitAllAnswered());
        }
        {
            TDialogAnswers c;
            c.expectWindow<QDialog>(QStringLiteral("Borç İlaç"), [](QWidget *w) { w->close(); });
            QVERIFY(keyClickActive(borc, Qt::Key_F7));
            QVERIFY(c.waitAllAnswered());
        }
        QCOMPARE(TBorcIlacPenceresi::Acilislar.size(), 2);
        for (const QVariantList &a : TBorcIlacPenceresi::Acilislar) {
            QCOMPARE(a.at(0).toInt(), hasta);
            QVERIFY2(a.at(1).toString().startsWith(QStringLiteral("NERMİN ")), qPrintable(a.at(1).toString()));
        }
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // "RR Hasta İlaçları" without the pharmacy's ITS user name says what is missing and queries nothing.
    void renkliReceteItsBilgisiYok()
    {
      try {
        TRecordedInteraction etkilesim;
        const QString kullanici = ep->UserName;
        const QString sifre = ep->Password;
        const auto geri = qScopeGuard([&] {
            ep->UserName = kullanici;
            ep->Password = sifre;
        });
        ep->UserName.clear();
        ep->Password = QStringLiteral("Gizli-2");
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
        QPushButton *b = f->YanDugme(QStringLiteral("cxButton3"));
        QVERIFY(b && b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(etkilesim.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Renkli Reçete Sorgulaması yapabilmek için Eczane Tanımlarında ITS kullanıcı "
                                            "adı ve ITS kullanıcı şifresi girilmiş olmalı")});
        QVERIFY(!f->Surucu()->IsRunning());
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // "RR Hasta İlaçları" asks the coloured-prescription site in the screen's own second browser (the patient
    // of the page's identity field), and its result opens the patient-drug window.
    void renkliReceteIkinciTarayici()
    {
      try {
        CannedServer &s = http->server();
        s.setAnswer(QStringLiteral("/rr"), Sayfa(QStringLiteral("<h1>Eczane Reçete Giriş</h1>")));
        s.setAnswer(QStringLiteral("/rr/EBS/PatientDrug"), Sayfa(QStringLiteral(
            "<input name='PATIENTCK'><div id='sonuc'></div><script>function GetPatientDrugList(){"
            "var tc=document.getElementsByName('PATIENTCK')[0].value;setTimeout(function(){"
            "document.getElementById('sonuc').innerHTML='<b>SONUÇ</b><table><tr><td>Reçete No</td><td>Ürün</td><td>Tarih</td>"
            "<td>Bitiş</td><td>Miktar</td><td>Kullanım</td><td>Eczaneden</td></tr><tr><td>1R2</td><td>'+tc+'</td>"
            "<td>01.02.2026</td><td>01.05.2026</td><td>2</td><td>2x1</td><td>Evet</td></tr></table>';},100);}</script>")));
        const QString eskiAdres = Tools::LoadLocalSettingAsString(QStringLiteral("RenkliReceteAdresi"), QString());
        const QString kullanici = ep->UserName;
        const QString sifre = ep->Password;
        const auto geri = qScopeGuard([&] {
            Tools::SaveLocalSettingAsString(QStringLiteral("RenkliReceteAdresi"), eskiAdres);
            ep->UserName = kullanici;
            ep->Password = sifre;
        });
        Tools::SaveLocalSettingAsString(QStringLiteral("RenkliReceteAdresi"), s.url(QStringLiteral("/rr")));
        ep->UserName = QStringLiteral("its1");
        ep->Password = QStringLiteral("Gizli-3");
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(!f->RREmbeddedWB());
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
        int satir = -1;
        {
            TDialogAnswers c;
            c.expectWindow<QDialog>(QStringLiteral("Renkli Reçete Hasta İlaç Sorgulama"), [&](QWidget *w) {
                auto *p = qobject_cast<TFRReceteHastaIlac *>(w);
                if (!p)
                    p = w->findChild<TFRReceteHastaIlac *>();
                if (p)
                    satir = p->Ilaclar()->rowCount();
                w->close();
            });
            QTest::mouseClick(f->YanDugme(QStringLiteral("cxButton3")), Qt::LeftButton);
            QVERIFY(c.waitAllAnswered(30000));
        }
        QVERIFY(f->RREmbeddedWB());
        QCOMPARE(f->RREmbeddedWB()->window(), static_cast<QWidget *>(f)); // in the screen, not a window of its own
        QCOMPARE(f->RREmbeddedWB()->url().path(), QStringLiteral("/rr/EBS/PatientDrug"));
        QCOMPARE(f->RRSorgu()->IslemSirasi(), 3);
        QCOMPARE(f->RRSorgu()->Sonuc().size(), 1);
        QCOMPARE(f->RRSorgu()->Sonuc().at(0).UrunAdi, QStringLiteral("12345678901")); // the page's identity number reached the site
        QCOMPARE(satir, 1);
        QVERIFY(etkilesim.Record->Texts(QStringLiteral("message")).isEmpty());
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // Medula's UTS page: a known product is marked for UTS (token configured), an unknown barcode becomes a card in "İTRİYAT".
    void utsZorunluIlaclar()
    {
      try {
        TRecordedInteraction etkilesim;
        const QString eski = ep->UTSToken;
        ep->UTSToken = QStringLiteral("uts-anahtari");
        TDBConnection::GetInstance().Connection()->Execute(QStringLiteral("UPDATE STOK SET UTS = 'F' WHERE BARKOD_1 = '8699000000011'"));
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/UtsIslemleri.jsp"))));
        ep->UTSToken = eski;
        QCOMPARE(f->ActivePage(), mstUts);
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 = '8699000000011' AND UTS = 'T'")), 1);
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM STOK s JOIN STOK_URUN_GRUBU g ON g.ID = s.URUN_GRUBU_ID WHERE s.BARKOD_1 = "
                                        "'8680000009999' AND s.URUN_ADI = 'YENİ ÜRÜN ILIK' AND s.UTS = 'T' AND g.ADI = 'İTRİYAT' "
                                        "AND s.KDV_ORANI = 20 AND s.KAR_ORANI = 35")),
                 1);
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM STOK WHERE URUN_ADI = 'BARKODSUZ'")), 0);
        // The page again adds nothing more.
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/UtsIslemleri.jsp"))));
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 = '8680000009999'")), 1);
        QVERIFY(Bildirimler(etkilesim, QStringLiteral("ÜTS İşlemleri")).isEmpty());
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // The data-matrix page: the prescription's drugs with their quantity, stock and missing codes, and "Karekod Hafızası".
    void karekodSayfasi()
    {
      try {
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem2.jsp?goster=3KONTROL"))));
        QCOMPARE(f->ReceteDto().IlacItems.size(), 1);
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/KarekodIslem.jsp?sayim=1"))));
        QCOMPARE(f->ActivePage(), mstKarekod);
        QCOMPARE(f->ReceteDto().IlacItems.first().KarekodSayisi, 1);
        const auto hucre = [f](int aSutun) {
            return betik(f, QStringLiteral("var e=document.getElementById('f:tblIlacList:0:ts%1');e?e.innerText:'<yok>'").arg(aSutun));
        };
        QCOMPARE(hucre(1), QStringLiteral("8699000000011"));
        QCOMPARE(hucre(2), QStringLiteral("PORTAL İLACI"));
        QCOMPARE(hucre(3), QStringLiteral("1"));
        QCOMPARE(hucre(6), QStringLiteral("0"));
        QCOMPARE(betik(f, QStringLiteral("!!document.getElementById('form1:NorvikKarekodHafizasi')")), QStringLiteral("true"));
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // After a save the prescription is asked once through the registration point; its suggestions open by
    // themselves, a chosen product goes to the main copy's retail sale for the patient; "K.K.İ" opens the same
    // suggestions; "LabaSaba" shows the round's notes.
    void oneriVeLabaSaba()
    {
      try {
        const THookRegistration oneriPenceresi =
            TWindowRegistry::Instance().Install(QStringLiteral("TFVademecumStokOneri"), PencereFabrikasi<TOneriPenceresi>());
        const THookRegistration labaSabaPenceresi =
            TWindowRegistry::Instance().Install(QStringLiteral("TFVademecumLabaSaba"), PencereFabrikasi<TLabaSabaPenceresi>());
        QList<QPair<UrunOneri::TReceteIstegi, UrunOneri::TReceteCevapla>> istekler;
        const THookRegistration istek = UrunOneri::ReceteIstek.Install(
            [&istekler](const UrunOneri::TReceteIstegi &aIstek, UrunOneri::TReceteCevapla aCevapla) { istekler.append({aIstek, std::move(aCevapla)}); });
        QList<QPair<int, QString>> perakende;
        const THookRegistration perakendeMesaji = TMedulaServer::SetHandler(
            ApplicationConsts::midLoadPerakende, [&perakende](const TMessagePacket &p) { perakende << qMakePair(p.Param1, p.Data); });
        https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=5ONERI"),
                                  Sayfa(ReceteSayfasi(QStringLiteral("5ONERI"), KayitMesaji(QStringLiteral("5ONERI")), false, 1,
                                                      QStringLiteral("12345678908"), QStringLiteral("selin"))));
        TOneriPenceresi::Acilislar.clear();
        TLabaSabaPenceresi::Kurallar.clear();
        TMedulaServer pipe;
        pipe.SetActive(true);
        QVERIFY(pipe.Active());
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        TOneriDugmeleri *o = f->OneriDugmeleri();
        QVERIFY(!o->btnVademecumOneri()->isEnabled() && !o->btnKurumIskontosu()->isEnabled() && !o->btnVademecumLabaSaba()->isEnabled());
        // With the suggestion buttons the side panel still fits a 1024-pixel screen.
        QVERIFY2(f->minimumSizeHint().width() <= 1024, qPrintable(QString::number(f->minimumSizeHint().width())));
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=5ONERI"))));
        QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '5ONERI'")), 1, 20000);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.at(0).first.Ilaclar.size(), 1);
        QCOMPARE(istekler.at(0).first.Ilaclar.at(0).Barkod, QStringLiteral("8699000000011"));
        const int stok = d.Sayac(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8699000000011'"));
        const int hasta = d.Sayac(QStringLiteral("SELECT CARI_ID FROM HASTA WHERE TC_KIMLIK_NO = '12345678908'"));
        QVERIFY(hasta > 0);

        UrunOneri::TReceteCevabi cevap;
        UrunOneri::TOneri oneri;
        oneri.UrunAdi = QStringLiteral("ÖNERİLEN");
        oneri.Barkod = QStringLiteral("8699000000011");
        cevap.Oneriler << oneri;
        UrunOneri::TLabaSaba not1;
        not1.Bilgi = QStringLiteral("LABA notu");
        cevap.LabaSabaNotlari << not1;
        TOneriPenceresi::Secilen = stok;
        {
            TDialogAnswers c;
            c.expectWindow<QDialog>(QStringLiteral("Vademecum Ürün Öneri"), [](QWidget *w) { w->close(); });
            istekler.at(0).second(cevap);
            QVERIFY(c.waitAllAnswered());
        }
        QCOMPARE(TOneriPenceresi::Acilislar, QList<QStringList>{QStringList{QStringLiteral("ÖNERİLEN")}});
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Perakende Satışa Aktarıldı.")),
                 QStringList{QStringLiteral("Perakende Satışa Aktarıldı.|PORTAL İLACI")});
        QTRY_COMPARE_WITH_TIMEOUT(perakende.size(), 1, 10000);
        QCOMPARE(perakende.at(0), qMakePair(hasta, QStringLiteral("8699000000011=1")));

        // "K.K.İ": the same suggestions; closed without a choice, nothing goes to the retail sale.
        QVERIFY(o->btnKurumIskontosu()->isEnabled());
        TOneriPenceresi::Secilen = -1;
        {
            TDialogAnswers c;
            c.expectWindow<QDialog>(QStringLiteral("Vademecum Ürün Öneri"), [](QWidget *w) { w->close(); });
            QTest::mouseClick(o->btnKurumIskontosu(), Qt::LeftButton);
            QVERIFY(c.waitAllAnswered());
        }
        QCOMPARE(TOneriPenceresi::Acilislar.size(), 2);
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Perakende Satışa Aktarıldı.")).size(), 1);

        // "LabaSaba" shows the notes of the round.
        QVERIFY(o->btnVademecumLabaSaba()->isEnabled());
        QTest::mouseClick(o->btnVademecumLabaSaba(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(TLabaSabaPenceresi::Kurallar, QStringList{QStringLiteral("LABA notu")}, 5000);
        QCOMPARE(perakende.size(), 1);
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // The "VD" button of a drug row asks the drug-information report with the row's barcode and the
    // prescription's diagnoses: a link opens the report page; no link is said; a failure is shown and opens nothing.
    void ilacRaporu_data()
    {
        QTest::addColumn<bool>("basarili");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QStringList>("pencereler");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<QStringList>("bildirimler");
        QTest::newRow("a link") << true << QStringLiteral("https://rapor.example/7") << QString()
                                << QStringList{QStringLiteral("https://rapor.example/7|rapor")} << QStringList() << QStringList();
        QTest::newRow("no link") << true << QString() << QString() << QStringList() << QStringList()
                                 << QStringList{QStringLiteral("Vademecum|Vademecumdan Rapor URL si gelmedi")};
        QTest::newRow("not known to the service") << false << QString() << QStringLiteral("Ürün Vademecumda bulunamadı.") << QStringList()
                                                  << QStringList{QStringLiteral("Uyarı Vademecum|Ürün Vademecumda bulunamadı.")} << QStringList();
    }
    void ilacRaporu()
    {
      try {
        QFETCH(bool, basarili);
        QFETCH(QString, url);
        QFETCH(QString, hata);
        QFETCH(QStringList, pencereler);
        QFETCH(QStringList, mesajlar);
        QFETCH(QStringList, bildirimler);
        const THookRegistration pencere =
            TWindowRegistry::Instance().Install(QStringLiteral("TFVademecumIlacBilgi"), PencereFabrikasi<TIlacBilgiPenceresi>());
        QStringList sorulan;
        const THookRegistration sorgu = IlacBilgisi::RaporSorgu.Install(
            [&](const QString &aBarkod, const QStringList &aTeshisler) {
                sorulan << aBarkod + u'|' + aTeshisler.join(u',');
                IlacBilgisi::TRaporCevabi c;
                c.Basarili = basarili;
                c.Url = url;
                c.Hata = hata;
                return c;
            });
        TIlacBilgiPenceresi::Acilislar.clear();
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem2.jsp?goster=3KONTROL"))));
        const QString vd = QStringLiteral("norvik_vademecum_rk_button_f:tbl1:0:tdsimg1");
        QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("!!document.getElementById('%1')").arg(vd)), QStringLiteral("true"), 10000);
        {
            // The report page opens modal.
            TDialogAnswers c;
            if (!pencereler.isEmpty())
                c.expectWindow<QDialog>(QStringLiteral("Vademecum İlaç Bilgileri"), [](QWidget *w) { w->close(); });
            QVERIFY(Tikla(f, vd));
            QTRY_COMPARE_WITH_TIMEOUT(sorulan.size(), 1, 10000);
            QVERIFY(c.waitAllAnswered());
        }
        QCOMPARE(sorulan.at(0).section(u'|', 0, 0), QStringLiteral("8699000000011"));
        QTRY_COMPARE_WITH_TIMEOUT(TIlacBilgiPenceresi::Acilislar, pencereler, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(etkilesim.Record->Texts(QStringLiteral("message")), mesajlar, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(Bildirimler(etkilesim, QStringLiteral("Vademecum")), bildirimler, 5000);
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // The "RK" button hands the row's barcode to the prescription-control program's file, alone and without a
    // line break; a name the page changed into anything but a barcode is refused and reaches no file.
    void receteKontrolProgrami()
    {
      try {
        QTemporaryDir kok;
        QVERIFY(kok.isValid());
        const QString klasor = kok.path() + QStringLiteral("/RKEOS");
        Tools::SaveLocalSettingAsString(QStringLiteral("ReceteKontrolProgramiKlasoru"), klasor);
        const auto geri = qScopeGuard([this] {
            ep->ReceteKontrolProgramiKullan = false;
            Tools::SaveLocalSettingAsString(QStringLiteral("ReceteKontrolProgramiKlasoru"), QString());
        });
        ep->ReceteKontrolProgramiKullan = true;
        QCOMPARE(TFSGKAktarim::ReceteKontrolDosyasi(), klasor + QStringLiteral("/RKBarcode.txt"));
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem2.jsp?goster=3KONTROL"))));
        const QString rk = QStringLiteral("norvik_rk_button_f:tbl2:0:tdsimg2");
        QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("!!document.getElementById('%1')").arg(rk)), QStringLiteral("true"), 10000);
        QFile dosya(TFSGKAktarim::ReceteKontrolDosyasi());
        QVERIFY(Tikla(f, rk));
        QTRY_VERIFY_WITH_TIMEOUT(dosya.exists(), 10000);
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        QCOMPARE(dosya.readAll(), QByteArray("8699000000011"));
        dosya.close();
        betik(f, QStringLiteral("document.getElementById('%1').name='../../disari\\r\\n1';true").arg(rk));
        QVERIFY(Tikla(f, rk));
        QTRY_COMPARE_WITH_TIMEOUT(Bildirimler(etkilesim, QStringLiteral("Reçete Kontrol")).size(), 1, 10000);
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        QCOMPARE(dosya.readAll(), QByteArray("8699000000011"));
        QCOMPARE(QDir(kok.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("RKEOS")});
        QCOMPARE(QDir(klasor).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("RKBarcode.txt")});
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // Medula's sale notification on the data-matrix page keeps the box's codes, as they were at the click, in the
    // local prescription's data-matrix memory (after a line break), without saving the prescription; the ITS sale
    // that follows keeps them.
    void satisBildirimiKarekodHafizasi()
    {
      try {
        CannedServer &s = https->server();
        s.setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=6HAFIZA"),
                    Sayfa(ReceteSayfasi(QStringLiteral("6HAFIZA"), KayitMesaji(QStringLiteral("6HAFIZA")), false, 1,
                                        QStringLiteral("12345678909"), QStringLiteral("derya"))));
        const QString kutu = QStringLiteral("<textarea id='form1:textarea1' name='form1:textarea1'>%1</textarea>");
        s.setAnswer(QStringLiteral("/medula/eczane/KarekodIslem.jsp?bildir=1"),
                    Sayfa(QStringLiteral("<h3>Karekod İşlemleri</h3><form id='form1'>") + kutu.arg(QString())
                          + QStringLiteral("<input type='button' id='form1:buttonSatisBildirimi' value='Satış Bildirimi' "
                                           "onclick=\"document.getElementById('form1:textarea1').value='';"
                                           "location.href='/medula/eczane/KarekodIslem.jsp?bildirildi=1'\">"
                                           "<input type='button' id='form1:buttonSatisIptali' value='Satış İptali'>"
                                           "<input type='button' id='form1:buttonGeriDon' value='Geri Dön'></form>")));
        const QString kod1 = Tools::KarekodOlustur(QStringLiteral("8699000000011"), QStringLiteral("HF1"), QStringLiteral("P1"),
                                                   QStringLiteral("270531"), QString(QChar(29)));
        const QString kod2 = Tools::KarekodOlustur(QStringLiteral("8699000000011"), QStringLiteral("HF2"), QStringLiteral("P1"),
                                                   QStringLiteral("270531"), QString(QChar(29)));
        s.setAnswer(QStringLiteral("/medula/eczane/KarekodIslem.jsp?bildirildi=1"),
                    Sayfa(QStringLiteral("<h3>Karekod İşlemleri</h3><form id='form1'><b>Satış Bildirimi Yapıldı</b>")
                          + kutu.arg(kod1 + u'\n' + kod2) + QStringLiteral("</form>")));
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, s.url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=6HAFIZA"))));
        QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '6HAFIZA'")), 1, 20000);
        const int id = d.Sayac(QStringLiteral("SELECT STOK_FIS_ID FROM RECETE WHERE ISLEM_NO = '6HAFIZA'"));
        const auto hafiza = [this, id] {
            return d.Value(QStringLiteral("SELECT convert_from(coalesce(KAREKOD_HAFIZASI, ''::bytea), 'UTF8') FROM RECETE WHERE STOK_FIS_ID = $1"), {id})
                .toString();
        };
        const auto surum = [this, id] { return d.Sayac(QStringLiteral("SELECT ROW_VERSION FROM STOK_FIS WHERE ID = $1"), {id}); };
        QCOMPARE(hafiza(), QString());
        const auto bildir = [&](const QString &aKodlar) {
            if (!Yukle(f, s.url(QStringLiteral("/medula/eczane/KarekodIslem.jsp?bildir=1"))) || f->ActivePage() != mstKarekod)
                return false;
            // What the pharmacist scanned into the box.
            betik(f, QStringLiteral("document.getElementById('form1:textarea1').value=%1;true")
                         .arg(QString::fromUtf8(QJsonDocument(QJsonArray{aKodlar}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)));
            const int once = f->IslenenSayfa();
            return Tikla(f, QStringLiteral("form1:buttonSatisBildirimi")) && Bekle(f, once);
        };
        const int ilkSurum = surum();
        QVERIFY(bildir(kod1 + QStringLiteral("\n\n") + kod2 + u'\n'));
        QTRY_COMPARE_WITH_TIMEOUT(hafiza(), kod1 + QStringLiteral("\r\n") + kod2, 10000);
        QVERIFY(surum() > ilkSurum);
        QTRY_COMPARE_WITH_TIMEOUT(Bildirimler(etkilesim, QStringLiteral("Seri Bilgileri")).size(), 1, 10000);
        QCOMPARE(hafiza(), kod1 + QStringLiteral("\r\n") + kod2);
        // A second notification appends after a line break.
        QVERIFY(bildir(QStringLiteral("  ") + kod1 + QStringLiteral("  ")));
        QTRY_COMPARE_WITH_TIMEOUT(hafiza(), kod1 + QStringLiteral("\r\n") + kod2 + QStringLiteral("\r\n") + kod1, 10000);
        QVERIFY(Bildirimler(etkilesim, QStringLiteral("Karekod Hafızası")).isEmpty());

        // The service call alone: no prescription, or nothing to add, changes nothing.
        TReceteService servis;
        QVERIFY(!servis.KarekodHafizasinaEkle(id + 100000, kod1));
        QVERIFY(!servis.KarekodHafizasinaEkle(id, QStringLiteral(" \r\n \n")));
        QCOMPARE(hafiza(), kod1 + QStringLiteral("\r\n") + kod2 + QStringLiteral("\r\n") + kod1);
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // The usage labels: each drug with its product's usage text and ids, ticked; a drug without a barcode has no product.
    void tarifEtiketi()
    {
      try {
        const int stok = d.Sayac(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8699000000011'"));
        TDBConnection::GetInstance().Connection()->Execute(
            QStringLiteral("UPDATE STOK SET TARIF_ACIKLAMA = 'Tok karnına', VADEMECUM_ID = 4711 WHERE ID = $1"), {stok});
        TReceteDto r;
        r.HastaIsmi = QStringLiteral("GÜLŞEN ÖZTÜRK");
        r.DrIsmi = QStringLiteral("MEHMET ŞAHİN");
        r.AlisTarihi = QDateTime(QDate(2025, 3, 15), QTime(10, 0));
        TReceteIlacItemDto a, b;
        a.Barkod = QStringLiteral("8699000000011");
        a.Adi = QStringLiteral("PORTAL İLACI");
        a.KullanimMiktar = 2;
        a.KullanimDozu = 1;
        a.PeriyotGun = 1;
        a.Periyot = QStringLiteral("Günde");
        b.Adi = QStringLiteral("BARKODSUZ");
        r.IlacItems << a << b;
        TStokService stoklar;
        const TTarifEtiketiDto e = TMedulaYanIslemleri::TarifEtiketi(r, stoklar);
        QCOMPARE(e.HastaAdSoyad, QStringLiteral("GÜLŞEN ÖZTÜRK"));
        QCOMPARE(e.DoktorAdSoyad, QStringLiteral("MEHMET ŞAHİN"));
        QCOMPARE(int(e.IlacList.size()), 2);
        QVERIFY(e.IlacList.at(0).Selected);
        QCOMPARE(e.IlacList.at(0).StokId, stok);
        QCOMPARE(e.IlacList.at(0).VademecumStokId, 4711);
        QCOMPARE(e.IlacList.at(0).Aciklama, QStringLiteral("Tok karnına"));
        QCOMPARE(e.IlacList.at(0).Tekrar, 2.0);
        QCOMPARE(e.IlacList.at(0).AlisTarih, r.AlisTarihi);
        QCOMPARE(e.IlacList.at(1).StokId, 0);
        QVERIFY(e.IlacList.at(1).Aciklama.isEmpty());
        TDBConnection::GetInstance().Connection()->Execute(
            QStringLiteral("UPDATE STOK SET TARIF_ACIKLAMA = '', VADEMECUM_ID = 0 WHERE ID = $1"), {stok});
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // The Medula-mode copy's start: the screen is the copy's only window,
    // maximised, on the Medula address; a pop-up page opens another screen
    // 50 px to the right whose closing leaves the copy running; closing the
    // screen closes the hidden main window, which ends the copy.
    void medulaKopyasininTekPenceresi()
    {
      try {
        TRecordedInteraction etkilesim;
        http->server().setAnswer(QStringLiteral("/medula/eczane/Acilir.jsp"),
                                 Sayfa(QStringLiteral("<a id='acilir' href='/medula/eczane/ReceteIslem.jsp' target='_blank' "
                                                      "style='display:block;width:300px;height:40px'>Reçete Girişi</a>")));
        const QString eski = ep->MedulaWeb1;
        const auto geri = qScopeGuard([&] { ep->MedulaWeb1 = eski; });
        ep->MedulaWeb1 = http->server().url(QStringLiteral("/medula/eczane/Acilir.jsp"));
        struct TGizliAna : QWidget {
            int Kapanis = 0;
            void closeEvent(QCloseEvent *aEvent) override
            {
                ++Kapanis;
                QWidget::closeEvent(aEvent);
            }
        } ana;
        const auto gorunenler = [] {
            QList<QWidget *> r;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    r << w;
            return r;
        };
        QVERIFY(gorunenler().isEmpty());
        QPointer<TFSGKAktarim> f = TFSGKAktarim::MedulaKopyasindaAc(&ana);
        QVERIFY(f);
        QVERIFY(!f->parentWidget());
        QVERIFY(f->windowState() & Qt::WindowMaximized);
        QCOMPARE(gorunenler(), QList<QWidget *>{f.data()});
        QVERIFY(!ana.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(f->IslenenSayfa() > 0 && !f->Surucu()->IsRunning(), 20000);
        QCOMPARE(f->Web()->url().path(), QStringLiteral("/medula/eczane/Acilir.jsp"));

        QVERIFY(Tikla(f, QStringLiteral("acilir")));
        QPointer<TFSGKAktarim> acilir;
        QTRY_VERIFY_WITH_TIMEOUT(gorunenler().size() == 2, 10000);
        for (QWidget *w : gorunenler())
            if (w != f)
                acilir = qobject_cast<TFSGKAktarim *>(w);
        QVERIFY(acilir);
        QCOMPARE(acilir->frameGeometry().left(), f->frameGeometry().left() + 50);
        QTRY_COMPARE_WITH_TIMEOUT(acilir->Web()->url().path(), QStringLiteral("/medula/eczane/ReceteIslem.jsp"), 20000);
        acilir->close();
        QTRY_VERIFY_WITH_TIMEOUT(!acilir, 10000);
        QCOMPARE(ana.Kapanis, 0);
        QVERIFY(f && f->isVisible());
        f->close();
        QTRY_VERIFY_WITH_TIMEOUT(!f, 10000);
        QCOMPARE(ana.Kapanis, 1);
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // The side buttons on a captured prescription, pressed with the mouse:
    // "İlaç Tarif Yazdır" hands the usage-label window the drugs and the
    // patient's mobile number; "Vademecum Etkileşim" the ids of the drugs'
    // products; "Raporlar" the captured prescription, non-modally; "Hasta TC."
    // writes the chosen patient's number into "f:t18" and the phone box,
    // "Teslim TC. - F9" only into "f:text37".
    void yanDugmePencereleri()
    {
      try {
        const int ikinciUrun = d.Urun(QStringLiteral("8699000010001"), QStringLiteral("İKİNCİ İLAÇ"), d.grup);
        const int ilkUrun = d.Sayac(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8699000000011'"));
        https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=5YANDGM"),
                                  Sayfa(ReceteSayfasi(QStringLiteral("5YANDGM"), KayitMesaji(QStringLiteral("5YANDGM")), false, 2,
                                                      QStringLiteral("12345678908"), QStringLiteral("sevgi"))));
        QList<QList<int>> etkilesimler;
        QList<TReceteDto> raporlar;
        const THookRegistration tarif = PencereKaydet<TTarifPenceresi>(QStringLiteral("TFUrunTarif"));
        const THookRegistration hastaSec = PencereKaydet<THastaSecPenceresi>(QStringLiteral("TFHastaSec"));
        const THookRegistration vademecum = TWindowRegistry::Instance().Install(
            QStringLiteral("TFVademecumEtkilesim"), [&](QWidget *, const TFormParameters &aParametreler) -> std::unique_ptr<QWidget> {
                for (const auto &[ad, deger] : aParametreler)
                    if (ad == QLatin1String("SelectedStokIdListPointer"))
                        etkilesimler << *reinterpret_cast<const QList<int> *>(deger.value<quintptr>());
                return nullptr;
            });
        const THookRegistration rapor = TWindowRegistry::Instance().Install(
            QStringLiteral("TFSGKRaporluIlacKontrol"), [&](QWidget *, const TFormParameters &aParametreler) -> std::unique_ptr<QWidget> {
                for (const auto &[ad, deger] : aParametreler)
                    if (ad == QLatin1String("ReceteBilgiDTO"))
                        raporlar << *reinterpret_cast<const TReceteDto *>(deger.value<quintptr>());
                return nullptr;
            });
        TTarifPenceresi::Acilislar.clear();
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=5YANDGM"))));
        QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '5YANDGM'")), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 10000);
        TDBConnection::GetInstance().Connection()->Execute(
            QStringLiteral("UPDATE HASTA SET GSM = '(532) 111-2233' WHERE TC_KIMLIK_NO = '12345678908'"));
        // The prescription's page shown again: read afresh, the saved one found.
        https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem2.jsp?goster=5YANDGM"),
                                  Sayfa(ReceteSayfasi(QStringLiteral("5YANDGM"), QString(), false, 2, QStringLiteral("12345678908"),
                                                      QStringLiteral("sevgi"))
                                            .replace(QStringLiteral("</form>"),
                                                     QStringLiteral("Teslim Alan <input id='f:text37' name='f:text37'></form>"))));
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem2.jsp?goster=5YANDGM"))));
        QCOMPARE(f->ReceteDto().IlacItems.size(), 2);

        {
            TDialogAnswers c;
            c.expectWindow<QDialog>(QStringLiteral("Tarif"), [](QWidget *w) { w->close(); });
            QTest::mouseClick(f->YanDugme(QStringLiteral("btnTarifYazdir")), Qt::LeftButton);
            QVERIFY(c.waitAllAnswered());
        }
        QCOMPARE(TTarifPenceresi::Acilislar.size(), 1);
        const TTarifEtiketiDto &e = TTarifPenceresi::Acilislar.at(0).first;
        QVERIFY2(e.HastaAdSoyad.startsWith(QStringLiteral("sevg"), Qt::CaseInsensitive), qPrintable(e.HastaAdSoyad));
        QCOMPARE(int(e.IlacList.size()), 2);
        QCOMPARE(e.IlacList.at(0).StokId, ilkUrun);
        QCOMPARE(e.IlacList.at(1).StokId, ikinciUrun);
        QVERIFY(!TTarifPenceresi::Acilislar.at(0).second.isEmpty());
        QVERIFY2(QString(TTarifPenceresi::Acilislar.at(0).second).remove(QRegularExpression(QStringLiteral("\\D"))).endsWith(QStringLiteral("5321112233")),
                 qPrintable(TTarifPenceresi::Acilislar.at(0).second));

        QPushButton *etkilesimDugmesi = f->YanDugme(QStringLiteral("btnVademecumEtkilesim"));
        QVERIFY(etkilesimDugmesi->isEnabled());
        QTest::mouseClick(etkilesimDugmesi, Qt::LeftButton);
        QCOMPARE(etkilesimler, (QList<QList<int>>{{ilkUrun, ikinciUrun}}));

        QTest::mouseClick(f->YanDugme(QStringLiteral("btnRaporlar")), Qt::LeftButton);
        QCOMPARE(raporlar.size(), 1);
        QCOMPARE(raporlar.at(0).IslemNo, QStringLiteral("5YANDGM"));
        QCOMPARE(raporlar.at(0).IlacItems.size(), 2);

        // Another patient chosen from the list goes into the page's patient field and the phone box.
        const int baska = d.Hasta(QStringLiteral("SEÇİLEN"));
        TDBConnection::GetInstance().Connection()->Execute(
            QStringLiteral("UPDATE HASTA SET TC_KIMLIK_NO = '12345670001', GSM = '(544) 999-8877' WHERE CARI_ID = ?"), {baska});
        THastaSecPenceresi::Secilen = baska;
        THastaSecPenceresi::Acilis = 0;
        QTest::mouseClick(f->YanDugme(QStringLiteral("btnHastaTC")), Qt::LeftButton);
        QCOMPARE(THastaSecPenceresi::Acilis, 1);
        QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("document.getElementById('f:t18').value")), QStringLiteral("12345670001"), 10000);
        QCOMPARE(f->edtHastaTel()->text().remove(QRegularExpression(QStringLiteral("\\D"))).right(10), QStringLiteral("5449998877"));
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:text37').value||''")), QString());
        // The receiver's button writes the receiver field only.
        const QString telefon = f->edtHastaTel()->text();
        betik(f, QStringLiteral("document.getElementById('f:t18').value='12345678908';true"));
        QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 10000);
        QTest::mouseClick(f->YanDugme(QStringLiteral("btnTeslimTc")), Qt::LeftButton);
        QCOMPARE(THastaSecPenceresi::Acilis, 2);
        QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("document.getElementById('f:text37').value")), QStringLiteral("12345670001"), 10000);
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:t18').value")), QStringLiteral("12345678908"));
        QCOMPARE(f->edtHastaTel()->text(), telefon);
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // The continuation buttons of the e-prescription query page, clicked with
    // the mouse: the used-drug window opens modally with the typed identity
    // number, the screen's profile and the Medula address; the drugs chosen
    // there become the continuation (or natural-disaster) prescription; a
    // cancelled window builds nothing; without a number it says so and opens nothing.
    void devamDugmesindenKullanilanIlaclara_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("tc");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<QString>("ozelDurum"); // empty: nothing built
        QTest::newRow("continuation") << "form1:NorvikDevamRecetesi" << "12345678901" << 1 << "418";
        QTest::newRow("natural disaster") << "form1:NorvikDogalAfetRecetesi" << "12345678901" << 1 << "484";
        QTest::newRow("window cancelled") << "form1:NorvikDevamRecetesi" << "12345678901" << 2 << "";
        QTest::newRow("no identity number") << "form1:NorvikDevamRecetesi" << "" << 1 << "";
    }
    void devamDugmesindenKullanilanIlaclara()
    {
      try {
        QFETCH(QString, dugme);
        QFETCH(QString, tc);
        QFETCH(int, cevap);
        QFETCH(QString, ozelDurum);
        https->server().setAnswer(QStringLiteral("/medula/eczane/EReceteSorgu.jsp"),
                                  Sayfa(QStringLiteral("<form id='form1'><h2>E-Reçete Sorgu</h2>T.C. Kimlik No "
                                                       "<input id='form1:textSmartDeger' name='form1:textSmartDeger' value='%1'>"
                                                       "<input type='button' id='form1:buttonSorgula' value='Sorgula'></form>")
                                            .arg(tc)));
        const THookRegistration kayit = PencereKaydet<TKullanilanIlaclarPenceresi>(QStringLiteral("TFSGKKullanilanIlaclar"));
        TKullanilanIlaclarPenceresi::Acilislar.clear();
        TKullanilanIlaclarPenceresi::Cevap = cevap;
        TKullanilanIlaclarPenceresi::Ilaclar.clear();
        for (int i = 0; i < 7; ++i) {
            TSGKIlacDto l;
            l.Selected = true;
            l.UrunAdi = QStringLiteral("KULLANILAN %1").arg(i);
            l.Adet = 1;
            l.Periyot = QStringLiteral("Günde");
            l.KullanimAdet = QStringLiteral("2");
            l.Doz = QStringLiteral("1");
            TKullanilanIlaclarPenceresi::Ilaclar << l;
        }
        const QString eski = ep->MedulaWeb1;
        const auto geri = qScopeGuard([&] { ep->MedulaWeb1 = eski; });
        ep->MedulaWeb1 = https->server().url(QStringLiteral("/medula/anasayfa.jsp"));
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/EReceteSorgu.jsp"))));
        QCOMPARE(f->ActivePage(), mstEReceteSorgu);
        QCOMPARE(betik(f, QStringLiteral("!!document.getElementById('form1:NorvikDogalAfetRecetesi')")), QStringLiteral("true"));
        if (tc.isEmpty()) {
            QVERIFY(Tikla(f, dugme));
            QTRY_COMPARE_WITH_TIMEOUT(etkilesim.Record->Texts(QStringLiteral("message")),
                                      QStringList{QStringLiteral("Uyarı|TC Kimlik boş olamaz")}, 10000);
            QVERIFY(TKullanilanIlaclarPenceresi::Acilislar.isEmpty());
            QVERIFY(!f->DevamRecetesiSuruyor());
            return;
        }
        {
            TDialogAnswers c;
            c.expectWindow<QDialog>(QStringLiteral("Kullanılan İlaçlar"), [](QWidget *w) { w->close(); });
            QVERIFY(Tikla(f, dugme));
            QVERIFY(c.waitAllAnswered());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
        QCOMPARE(TKullanilanIlaclarPenceresi::Acilislar.size(), 1);
        QCOMPARE(TKullanilanIlaclarPenceresi::Acilislar.at(0).at(0).toString(), tc);
        QCOMPARE(TKullanilanIlaclarPenceresi::Acilislar.at(0).at(1).value<quintptr>(), quintptr(f->Web()->page()->profile()));
        QCOMPARE(TKullanilanIlaclarPenceresi::Acilislar.at(0).at(2).toString(), ep->MedulaWeb1);
        if (ozelDurum.isEmpty()) {
            QVERIFY(!f->DevamRecetesiSuruyor());
            QCOMPARE(f->Web()->url().path(), QStringLiteral("/medula/eczane/EReceteSorgu.jsp"));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!f->DevamRecetesiSuruyor(), 60000);
        QVERIFY2(etkilesim.Record->Texts(QStringLiteral("notification")).isEmpty(),
                 qPrintable(etkilesim.Record->Texts(QStringLiteral("notification")).join(u'\n')));
        QCOMPARE(f->Web()->url().path(), QStringLiteral("/medula/eczane/DevamIlac.jsp"));
        QCOMPARE(betik(f, QStringLiteral("String(window.__ilacEkle)")), QStringLiteral("2"));
        QCOMPARE(betik(f, QStringLiteral("window.__aranan.join('|')")),
                 QStringLiteral("KULLANILAN 0|KULLANILAN 1|KULLANILAN 2|KULLANILAN 3|KULLANILAN 4|KULLANILAN 5|KULLANILAN 6"));
        QCOMPARE(betik(f, QStringLiteral("window.__ozelDurum")), ozelDurum);
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:t18').value")), tc);
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // The data-matrix page's modal windows, opened by clicks on the page:
    // "Karekod Hafızası" opens the saved prescription's memory and puts the
    // chosen codes before the box's text; a drug's name cell opens the
    // operations window of its product with the box's text, whose answer is
    // added to the box.
    void karekodPencereleri()
    {
      try {
        https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=5KAREKOD"),
                                  Sayfa(ReceteSayfasi(QStringLiteral("5KAREKOD"), KayitMesaji(QStringLiteral("5KAREKOD")), false, 1,
                                                      QStringLiteral("12345678910"), QStringLiteral("kader"))));
        const THookRegistration hafiza = PencereKaydet<TKarekodHafizasiPenceresi>(QStringLiteral("TFSGKKarekodHafizasi"));
        const THookRegistration islemler = PencereKaydet<TKarekodIslemleriPenceresi>(QStringLiteral("TFSGKKarekodIslemleri"));
        TKarekodHafizasiPenceresi::Acilislar.clear();
        TKarekodIslemleriPenceresi::Acilislar.clear();
        const QString onceki = Tools::KarekodOlustur(QStringLiteral("8699000000011"), QStringLiteral("ONCEKI1"), QStringLiteral("P1"),
                                                      QStringLiteral("270531"), QString(QChar(29)));
        const QString yeni = Tools::KarekodOlustur(QStringLiteral("8699000000011"), QStringLiteral("YENI1"), QStringLiteral("P1"),
                                                   QStringLiteral("270531"), QString(QChar(29)));
        TKarekodHafizasiPenceresi::Secilen = TKarekodHafizasi::SecilenlerMetni({onceki});
        TKarekodIslemleriPenceresi::Secilen = TKarekodHafizasi::SecilenlerMetni({yeni});
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=5KAREKOD"))));
        QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '5KAREKOD'")), 1, 20000);
        const int recete = d.Sayac(QStringLiteral("SELECT STOK_FIS_ID FROM RECETE WHERE ISLEM_NO = '5KAREKOD'"));
        const int stok = d.Sayac(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8699000000011'"));
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/KarekodIslem.jsp?sayim=1"))));
        QCOMPARE(f->ActivePage(), mstKarekod);
        const QString kutuDegeri = QStringLiteral("document.getElementById('form1:textarea1').value");
        const QString kutu0 = betik(f, kutuDegeri);
        QVERIFY(!kutu0.isEmpty());
        {
            TDialogAnswers c;
            c.expectWindow<QDialog>(QStringLiteral("Karekod Hafızası"), [](QWidget *w) { w->close(); });
            QVERIFY(Tikla(f, QStringLiteral("form1:NorvikKarekodHafizasi")));
            QVERIFY(c.waitAllAnswered());
        }
        QCOMPARE(TKarekodHafizasiPenceresi::Acilislar, QList<int>{recete});
        const QString kutu1 = satirSonlari(TKarekodHafizasi::OncekileriEkle(kutu0, TKarekodHafizasiPenceresi::Secilen));
        QTRY_COMPARE_WITH_TIMEOUT(betik(f, kutuDegeri), kutu1, 10000);
        QVERIFY(kutu1.startsWith(satirSonlari(onceki)));
        {
            TDialogAnswers c;
            c.expectWindow<QDialog>(QStringLiteral("Karekod İşlemleri"), [](QWidget *w) { w->close(); });
            QVERIFY(Tikla(f, QStringLiteral("f:tblIlacList:0:ts2")));
            QVERIFY(c.waitAllAnswered());
        }
        QCOMPARE(TKarekodIslemleriPenceresi::Acilislar.size(), 1);
        QCOMPARE(TKarekodIslemleriPenceresi::Acilislar.at(0).at(0).toInt(), stok);
        QCOMPARE(satirSonlari(TKarekodIslemleriPenceresi::Acilislar.at(0).at(1).toString()), kutu1);
        TStokService stoklar;
        const QString kutu2 = satirSonlari(TKarekodHafizasi::IslemSonucunuUygula(
            kutu1, stok, TKarekodHafizasi::UrunBulucu(stoklar), TKarekodIslemleriPenceresi::Secilen, true));
        QTRY_COMPARE_WITH_TIMEOUT(betik(f, kutuDegeri), kutu2, 10000);
        QVERIFY(kutu2.contains(yeni));
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // A Medula page that never finishes loading: the screen stops it and
    // says so in Turkish; nothing is saved; the next page works.
    void bitmeyenSayfa()
    {
      try {
        CannedServer::Answer sessiz;
        sessiz.silent = true;
        https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=7ASKIDA"), sessiz);
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
        f->SetYuklemeSiniri(1000);
        const int once = f->IslenenSayfa();
        f->Web()->load(QUrl(https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=7ASKIDA"))));
        QTRY_COMPARE_WITH_TIMEOUT(Bildirimler(etkilesim, QStringLiteral("Medula")).size(), 1, 20000);
        QVERIFY2(Bildirimler(etkilesim, QStringLiteral("Medula")).at(0).startsWith(
                     QStringLiteral("Medula|Medula sayfası 1 saniyede yüklenemedi, yükleme durduruldu.")),
                 qPrintable(Bildirimler(etkilesim, QStringLiteral("Medula")).at(0)));
        QCOMPARE(f->IslenenSayfa(), once);
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '7ASKIDA'")), 0);
        f->SetYuklemeSiniri(60000);
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
        QCOMPARE(f->ReceteDto().IslemNo, QStringLiteral("0"));
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Medula")).size(), 1);
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // A patient name carrying quotes and a closing script tag (entity-encoded
    // on the page, as Medula writes text): read as written, saved once with
    // its line, and the page still runs our additions.
    void betikliHastaAdi()
    {
      try {
        https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=6BETIK"),
                                  Sayfa(ReceteSayfasi(QStringLiteral("6BETIK"), KayitMesaji(QStringLiteral("6BETIK")), false, 1,
                                                      QStringLiteral("12345678911"),
                                                      QStringLiteral("ay&#39;&quot;;&lt;/script&gt;&lt;b&gt;şe"))));
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=6BETIK"))));
        QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '6BETIK'")), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 10000);
        QVERIFY2(f->ReceteDto().HastaAdi.contains(QStringLiteral("'\";</SCR"), Qt::CaseInsensitive)
                     && f->ReceteDto().HastaAdi.contains(QStringLiteral("><B>"), Qt::CaseInsensitive),
                 qPrintable(f->ReceteDto().HastaAdi));
        const QString adi = d.Value(QStringLiteral("SELECT ADI FROM HASTA WHERE TC_KIMLIK_NO = '12345678911'")).toString();
        QVERIFY2(adi.contains(QStringLiteral("'\";</"), Qt::CaseInsensitive), qPrintable(adi));
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM STOK_HAREKET h JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID "
                                        "WHERE r.ISLEM_NO = '6BETIK'")),
                 1);
        // The name stays text on the page; no element came of it.
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:t15').innerText")), QStringLiteral("ay'\";</script><b>şe"));
        QCOMPARE(betik(f, QStringLiteral("String(document.querySelectorAll('b').length)")), QStringLiteral("0"));
        QVERIFY(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarılamadı!")).isEmpty());
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // A confirmed prescription of 100 drug rows: all 100 read and saved
    // together, once.
    void yuzIlacliRecete()
    {
      try {
        for (int k = 1; k < 100; ++k) {
            const QString barkod = QStringLiteral("86990000%1").arg(10000 + k, 5, 10, QChar(u'0'));
            if (d.Sayac(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 = ?"), {barkod}) == 0)
                d.Urun(barkod, QStringLiteral("İLAÇ %1").arg(k), d.grup);
        }
        https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=9YUZ"),
                                  Sayfa(ReceteSayfasi(QStringLiteral("9YUZ"), KayitMesaji(QStringLiteral("9YUZ")), false, 100,
                                                      QStringLiteral("12345678912"), QStringLiteral("yüz"))));
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=9YUZ"))));
        QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '9YUZ'")), 1, 30000);
        QCOMPARE(f->ReceteDto().IlacItems.size(), 100);
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM STOK_HAREKET h JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID "
                                        "WHERE r.ISLEM_NO = '9YUZ'")),
                 100);
        QVERIFY(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarılamadı!")).isEmpty());
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // Medula's equivalent page: with 100 rows in a list the choice is not
    // read and the screen says so once; with 99 it is read and nothing is said.
    void esdegerSayfasiSatirSiniri_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<bool>("cokUzun");
        QTest::newRow("100 rows") << 100 << true;
        QTest::newRow("99 rows") << 99 << false;
    }
    void esdegerSayfasiSatirSiniri()
    {
      try {
        QFETCH(int, satir);
        QFETCH(bool, cokUzun);
        const QString yol = QStringLiteral("/medula/eczane/Esdeger%1.jsp").arg(satir);
        https->server().setAnswer(yol, Sayfa(EsdegerSecimSayfasi(satir)));
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(yol)));
        QVERIFY(f->EsdegerSecimleri().isEmpty());
        QVERIFY(Tikla(f, QStringLiteral("f:tableExHastayaVerilenIlacList:0:checkbox3")));
        QVERIFY(Tikla(f, QStringLiteral("f:tableExHastayaVerilenIlacList:1:checkbox3")));
        QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 10000);
        if (cokUzun) {
            QTRY_COMPARE_WITH_TIMEOUT(Bildirimler(etkilesim, QStringLiteral("Eşdeğer Seçimi")).size(), 1, 10000);
            QVERIFY(Bildirimler(etkilesim, QStringLiteral("Eşdeğer Seçimi")).at(0).contains(QStringLiteral("99'dan fazla satır")));
            QVERIFY(f->EsdegerSecimleri().isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(f->EsdegerSecimleri().value(0), QStringLiteral("8690000020001"), 10000);
            QVERIFY(Bildirimler(etkilesim, QStringLiteral("Eşdeğer Seçimi")).isEmpty());
        }
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }
};

KALMORA_WEBENGINE_TEST_MAIN(TestSgkAktarim)
#include "tst_sgkaktarim.moc"
