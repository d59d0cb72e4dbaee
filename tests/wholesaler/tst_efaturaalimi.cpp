// The fetch job of the wholesalers' invoices without a window, on a real
// database and against the service stand-in on 127.0.0.1: a range's list,
// the choice and each chosen invoice stored (off the calling thread, on the
// job's own connection), a second fetch seeing what is stored or deleted,
// one invoice by number, a file in the Windows code page, an invoice that
// cannot be read told with its number, and the stop while a request waits.

#include "tests/invoice/InvoiceFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "wholesaler/DepoIndiricileri.h"
#include "wholesaler/EFaturaAlimi.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamWriter>

#include <atomic>

using namespace invoicefx;
using kalmora::test::CannedServer;
using kalmora::test::ServerThread;
using kalmora::wholesaler::TDepoServisAyari;

namespace {

const QString kListeYolu = QStringLiteral("/WebFaturaTransfer/FaturaTransfer.asmx");
const QString kListeEylemi = QStringLiteral("http://tempuri.org/GetFaturaXmlWithDate");

// A text result as the FaturaTransfer services answer it.
QByteArray metinCevabi(const QString &aIslem, const QString &aMetin)
{
    // The stream writer escapes the text, so a whole invoice document travels as plain text inside
    // the Result element and has to be parsed a second time by the receiver.
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.writeStartDocument();
    const QString env = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    w.writeNamespace(env, QStringLiteral("s"));
    w.writeStartElement(env, QStringLiteral("Envelope"));
    w.writeStartElement(env, QStringLiteral("Body"));
    w.writeStartElement(aIslem + QStringLiteral("Response"));
    // Written after the start element, the declaration belongs to the Response element, and Result
    // inherits it. Declared earlier it would land on another element.
    w.writeDefaultNamespace(QStringLiteral("http://tempuri.org/"));
    w.writeTextElement(aIslem + QStringLiteral("Result"), aMetin);
    // Closes whatever is still open, here Response, Body and Envelope.
    w.writeEndDocument();
    return b;
}

// Sets the body and leaves the other fields of the answer at their defaults; durdur builds its
// answer by hand because it needs a silent one.
CannedServer::Answer cevap(const QByteArray &aGovde)
{
    CannedServer::Answer a;
    a.body = aGovde;
    return a;
}

// Stops once the stand-in has the request it waits for.
class TDurduranEtkilesim : public kalmora::test::TRecordingInteraction {
public:
    TDurduranEtkilesim(std::shared_ptr<kalmora::test::TInteractionRecord> aKayit, std::function<bool()> aDur)
        : TRecordingInteraction(std::move(aKayit)), FDur(std::move(aDur))
    {
    }
    // Shows and records nothing. The caption, the range and the steps are dropped, and the
    // returned progress only passes the stop condition on through Aborted.
    std::unique_ptr<IProgress> BeginProgress(const QString &, const QString &, int, bool) override
    {
        struct TIlerleme : IProgress {
            std::function<bool()> Dur;
            void SetCaption(const QString &, const QString &) override {}
            void SetMax(int) override {}
            void Update(int, const QString &) override {}
            bool Aborted() const override { return Dur(); }
        };
        auto p = std::make_unique<TIlerleme>();
        // Copied and not moved, so a second progress of the same run gets a working condition too.
        // The copies share their state when the condition captures by reference, as the one in
        // durdur does.
        p->Dur = FDur;
        return p;
    }

private:
    std::function<bool()> FDur;
};

} // namespace

class TestEFaturaAlimi : public QObject {
    Q_OBJECT
    InvoiceDb d;
    QTemporaryDir dir;
    // Created in initTestCase, because it needs the test certificate, and ended in
    // cleanupTestCase.
    std::unique_ptr<ServerThread> https;
    THookRegistrations indiriciler;
    THookRegistration ayar;
    // Read by the settings hook at the moment a service is reached, so a test has to change it
    // before it calls Al.
    int zamanAsimiMs = 10000;
    // The threads the services were reached from.
    QList<QThread *> servisIsParcaciklari;

    // Valid only between initTestCase and cleanupTestCase, while the server exists.
    CannedServer &sunucu() { return https->server(); }

    // A document of the range's invoices, each one line.
    static QString belge(const QStringList &aNolar)
    {
        // Today's date keeps the invoices inside the range that indirici asks for. The amounts fit
        // together: 75 for one piece plus 10 percent KDV makes 82,5, written with a decimal comma.
        const QString bugun = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        QString ic;
        for (const QString &no : aNolar)
            ic += QStringLiteral("<fatura><sayfano>%1</sayfano><tarih>%2</tarih><geneltoplam>82,5</geneltoplam>"
                                 "<vadeseldagilim><odemetarih>%2</odemetarih><vadeseltoplam>82,5</vadeseltoplam><ilac>"
                                 "<isim>İLAÇ Ş</isim><barkodu>8690000000011</barkodu><etiketfiyati>100</etiketfiyati>"
                                 "<eczacifiyati>75</eczacifiyati><miktar>1</miktar><kdv>10</kdv></ilac></vadeseldagilim></fatura>")
                      .arg(no, bugun);
        return QStringLiteral("<e-fatura><sirket>SELÇUK DEPO</sirket><glnno>8680000000999</glnno>%1</e-fatura>").arg(ic);
    }
    std::unique_ptr<TEFaturaDownloader> indirici(TCalisilacakEczaDepo aDepo)
    {
        auto x = EFaturaXmlDownloaderFactory::GetDownloader(aDepo);
        x->KullaniciAdi = QStringLiteral("eczane");
        x->KullaniciSifresi = QStringLiteral("sifre");
        // The range runs from midnight seven days ago to midnight at the start of today.
        x->BaslangicTarihi = QDateTime(QDate::currentDate().addDays(-7), QTime(0, 0));
        x->BitisTarihi = QDateTime(QDate::currentDate(), QTime(0, 0));
        return x;
    }
    int satir(TCalisilacakEczaDepo aDepo, const QString &aNo)
    {
        // Gives 1 for a stored invoice and 0 for one that is absent or marked deleted. A row with
        // a null SILINDI would not be counted either, since a comparison with null is not true in
        // SQL.
        return d.Value(QStringLiteral("SELECT count(*) FROM EFATURA WHERE FIRMA_ID = ? AND FIS_NO = ? AND SILINDI <> 'T'"),
                       {int(aDepo), aNo})
            .toInt();
    }
    // Secim stays unset here; the tests that fetch a range set it themselves.
    TEFaturaAlimi alim(TCalisilacakEczaDepo aDepo)
    {
        TEFaturaAlimi a(aDepo);
        a.XmlKlasoru = dir.filePath(QStringLiteral("efatura/"));
        return a;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The paths are set before the database is opened and point into the temporary folder, so
        // the run leaves the user's own data folder alone.
        QVERIFY(InitApplicationPaths(dir.path()));
        d.OpenShared();
        // The wholesalers' services speak https only.
        const auto &sertifika = kalmora::test::TestCertificate::processWide();
        https = std::make_unique<ServerThread>(sertifika.serverTls);
        indiriciler = kalmora::wholesaler::TDepoIndiricileri::Register();
        ayar = TDepoServisAyari::Degistirici.Install([this](const QString &, TDepoServisAyari &s) {
            servisIsParcaciklari << QThread::currentThread();
            s.Sunucu = QStringLiteral("127.0.0.1");
            s.Port = https->server().port;
            // The server was started with the TLS settings of this same process-wide object, so
            // this is the certificate the client has to accept.
            s.Guvenilen = {kalmora::test::TestCertificate::processWide().certificate};
            s.ZamanAsimiMs = zamanAsimiMs;
        });
    }
    void cleanupTestCase()
    {
        https.reset();
        d.CloseShared();
    }
    // Runs before each test function, so the long timeout of durdur and the threads of an earlier
    // test do not carry over.
    void init()
    {
        servisIsParcaciklari.clear();
        zamanAsimiMs = 10000;
    }

    // The range's list from the service, the choice on the calling thread,
    // each chosen invoice stored in a worker; a second fetch shows them as
    // taken, and one the user deleted is left out of the list.
    void tarihAraligi()
    {
        kalmora::test::TRecordedInteraction ia;
        sunucu().setSoapAnswer(kListeYolu, kListeEylemi,
                               cevap(metinCevabi(QStringLiteral("GetFaturaXmlWithDate"),
                                                 belge({QStringLiteral("TA-1"), QStringLiteral("TA-2"), QStringLiteral("TA-3")}))));
        QThread *cagiran = QThread::currentThread();
        QList<TEFaturaListDto> gosterilen;
        QThread *secimIsParcacigi = nullptr;
        TEFaturaAlimi a = alim(cedSelcukEcza);
        a.Secim = [&](const QList<TEFaturaListDto> &aListe) {
            secimIsParcacigi = QThread::currentThread();
            gosterilen = aListe;
            // Takes TA-1 and TA-2 and leaves TA-3, which explains the expected 2 stored rows and
            // the 0 for TA-3 below.
            return aListe.mid(0, 2);
        };
        auto x = indirici(cedSelcukEcza);
        const TEFaturaAlimSonucu s = a.Al(*x, TEFaturaAlimModu::TarihAraligi);
        QVERIFY2(s.Hatalar.isEmpty(), qPrintable(s.Hatalar.join(u'\n')));
        QCOMPARE(s.Saklanan, 2);
        QCOMPARE(gosterilen.size(), 3);
        QVERIFY(!gosterilen.at(0).Aktarildi);
        QCOMPARE(secimIsParcacigi, cagiran);
        // Needed before the next check, which an empty list would pass without proving anything.
        QVERIFY(!servisIsParcaciklari.isEmpty());
        QVERIFY(!servisIsParcaciklari.contains(cagiran));
        QCOMPARE(satir(cedSelcukEcza, QStringLiteral("TA-1")), 1);
        QCOMPARE(satir(cedSelcukEcza, QStringLiteral("TA-2")), 1);
        QCOMPARE(satir(cedSelcukEcza, QStringLiteral("TA-3")), 0);
        // Each stored row carries only its own invoice.
        QVERIFY(!d.Value(QStringLiteral("SELECT FAT_XML FROM EFATURA WHERE FIS_NO = 'TA-1'")).toString().contains(QStringLiteral("TA-2")));
        // The progress names the chosen invoices alone, in the order of the choice.
        QCOMPARE(ia.Record->Steps, QStringList({QStringLiteral("Fatura No -> TA-1"), QStringLiteral("Fatura No -> TA-2")}));
        // No file of this name may be left in the working folder once the run has ended.
        QVERIFY(!QDir(a.XmlKlasoru).exists(QStringLiteral("e-fatura.xml")));

        // Marks the row as deleted but keeps it in the table, so the next fetch can still
        // recognise TA-2 and leave it out.
        d.Exec(QStringLiteral("UPDATE EFATURA SET SILINDI = 'T' WHERE FIS_NO = 'TA-2'"));
        TEFaturaAlimi b = alim(cedSelcukEcza);
        b.Secim = [&](const QList<TEFaturaListDto> &aListe) {
            gosterilen = aListe;
            // An empty choice is a normal end: nothing is stored and no error is raised.
            return QList<TEFaturaListDto>();
        };
        auto y = indirici(cedSelcukEcza);
        QCOMPARE(b.Al(*y, TEFaturaAlimModu::TarihAraligi).Saklanan, 0);
        // The service still answers with three invoices: TA-1 is shown as taken, TA-2 is left out
        // as deleted and TA-3 is still new, which makes two.
        QCOMPARE(gosterilen.size(), 2);
        QCOMPARE(gosterilen.at(0).FaturaNo, QStringLiteral("TA-1"));
        QVERIFY(gosterilen.at(0).Aktarildi);
        QCOMPARE(gosterilen.at(1).FaturaNo, QStringLiteral("TA-3"));
        QVERIFY(!gosterilen.at(1).Aktarildi);
    }

    // An invoice of the chosen ones that cannot be read is told with its
    // number; the others are stored.
    void okunamayanFaturaBildirilir()
    {
        kalmora::test::TRecordedInteraction ia;
        sunucu().setSoapAnswer(kListeYolu, kListeEylemi,
                               cevap(metinCevabi(QStringLiteral("GetFaturaXmlWithDate"),
                                                 belge({QStringLiteral("OK-1"), QStringLiteral("OK-2")}))));
        TEFaturaAlimi a = alim(cedSelcukEcza);
        a.Secim = [](const QList<TEFaturaListDto> &aListe) {
            QList<TEFaturaListDto> l = aListe;
            // Breaks the first invoice of the choice only: the root element is never closed and
            // the date is a word. OK-2 keeps its own XML, so the test shows that one failure does
            // not end the run.
            l[0].FatXml = "<e-fatura><fatura><sayfano>OK-1</sayfano><tarih>yarın</tarih>";
            return l;
        };
        auto x = indirici(cedSelcukEcza);
        const TEFaturaAlimSonucu s = a.Al(*x, TEFaturaAlimModu::TarihAraligi);
        QCOMPARE(s.Saklanan, 1);
        QCOMPARE(s.Hatalar.size(), 1);
        QVERIFY2(s.Hatalar.first().startsWith(QStringLiteral("OK-1: ")), qPrintable(s.Hatalar.first()));
        QCOMPARE(satir(cedSelcukEcza, QStringLiteral("OK-1")), 0);
        QCOMPARE(satir(cedSelcukEcza, QStringLiteral("OK-2")), 1);
    }

    // One invoice by its number, in one request.
    void faturaNo()
    {
        kalmora::test::TRecordedInteraction ia;
        // This wholesaler is served from another path than the range tests use, so its requests
        // are counted apart.
        const QString yol = QStringLiteral("/WebFaturaTransferGenel/FaturaTransfer.asmx");
        sunucu().setSoapAnswer(yol, QStringLiteral("http://tempuri.org/GetFaturaXmlWithTakipNo"),
                               cevap(metinCevabi(QStringLiteral("GetFaturaXmlWithTakipNo"), belge({QStringLiteral("TK-7")}))));
        TEFaturaAlimi a = alim(cedFatihEcza);
        bool soruldu = false;
        a.Secim = [&](const QList<TEFaturaListDto> &) {
            soruldu = true;
            return QList<TEFaturaListDto>();
        };
        auto x = indirici(cedFatihEcza);
        x->FaturaNo = QStringLiteral("TK-7");
        // The count grows over the whole run, so the test compares the difference and not the
        // number itself.
        const int once = sunucu().requestCount(yol);
        const TEFaturaAlimSonucu s = a.Al(*x, TEFaturaAlimModu::FaturaNo);
        QVERIFY2(s.Hatalar.isEmpty(), qPrintable(s.Hatalar.join(u'\n')));
        // Asking by number names the invoice already, so the choice must not be offered.
        QVERIFY(!soruldu);
        QCOMPARE(sunucu().requestCount(yol), once + 1);
        QCOMPARE(satir(cedFatihEcza, QStringLiteral("TK-7")), 1);
    }

    // The file a desktop program leaves, in the Windows code page; a
    // missing one is told.
    void dosyadan()
    {
        kalmora::test::TRecordedInteraction ia;
        QVERIFY(TEFaturaAlimi::DosyadanAlinir(cedVetIsEcza));
        QVERIFY(!TEFaturaAlimi::DosyadanAlinir(cedSelcukEcza));
        const QString yol = dir.filePath(QStringLiteral("vetis.xml"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The declared encoding has to match the bytes. The name SELÇUK DEPO checked below holds a
        // letter outside ASCII and would come out wrong if the file were read as UTF-8.
        f.write(TextCodec::toWindows1254(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1254\"?>")
                                         + belge({QStringLiteral("VD-1"), QStringLiteral("VD-2")})));
        f.close();
        TEFaturaAlimi a = alim(cedVetIsEcza);
        auto x = indirici(cedVetIsEcza);
        x->DosyaYolu = yol;
        // Secim is unset, yet both invoices are stored: a file is taken whole.
        QCOMPARE(a.Al(*x, TEFaturaAlimModu::Dosya).Saklanan, 2);
        QCOMPARE(d.Value(QStringLiteral("SELECT FIRMA FROM EFATURA WHERE FIS_NO = 'VD-2'")).toString(), QStringLiteral("SELÇUK DEPO"));
        // Also shows that the record is empty before the missing file is tried, so the single
        // message expected at the end can come only from that second run.
        QVERIFY(ia.Record->Texts(QStringLiteral("message")).isEmpty());

        QFile::remove(yol);
        // A missing file does not throw: the job stores nothing and tells the user in a message.
        QCOMPARE(a.Al(*x, TEFaturaAlimModu::Dosya).Saklanan, 0);
        QCOMPARE(ia.Record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("E-Fatura|Fatura Dosyası Bulunamadı!")});
    }

    // The stop of the progress ends the request waiting for a silent
    // service within a second: the job ends as stopped, nothing is asked
    // or stored.
    void durdur()
    {
        CannedServer::Answer sessiz;
        sessiz.silent = true;
        sunucu().setSoapAnswer(kListeYolu, kListeEylemi, sessiz);
        // Far longer than the limits checked below, so the timeout cannot be what ends the
        // request.
        zamanAsimiMs = 60000;
        const int once = sunucu().requestCount(kListeYolu);
        QElapsedTimer gelis;
        std::atomic<bool> geldi{false};
        auto kayit = std::make_shared<kalmora::test::TInteractionRecord>();
        Tools::TInteractionScope etkilesim(std::make_unique<TDurduranEtkilesim>(kayit, [&] {
            if (!geldi && sunucu().requestCount(kListeYolu) > once) {
                // The clock is started before the flag is set, so whoever sees the flag finds the
                // clock running. The flag also keeps later polls from starting it again.
                gelis.start();
                geldi = true;
            }
            return geldi.load();
        }));
        TEFaturaAlimi a = alim(cedSelcukEcza);
        bool soruldu = false;
        a.Secim = [&](const QList<TEFaturaListDto> &) {
            soruldu = true;
            return QList<TEFaturaListDto>();
        };
        auto x = indirici(cedSelcukEcza);
        QElapsedTimer t;
        t.start();
        QVERIFY_THROWS_EXCEPTION(EAbort, a.Al(*x, TEFaturaAlimModu::TarihAraligi));
        // Checked first because the elapsed time of a clock that was never started is undefined.
        QVERIFY(geldi.load());
        QVERIFY2(gelis.elapsed() < 1000, qPrintable(QString::number(gelis.elapsed())));
        QVERIFY(t.elapsed() < 10000);
        QVERIFY(!soruldu);
        QVERIFY(!x->Durduruldu);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestEFaturaAlimi)
#include "tst_efaturaalimi.moc"
