// The cash-register file exchange: the request against files written by
// hand, the register's refusals, the answer and readiness files, the
// department list, and whole prints through the stand-in service program.

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsSettings.h"
#include "retail/OkcTools.h"
#include "tests/harness/OkcStandin.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cmath>
#include <functional>

using kalmora::test::TOkcStandin;

namespace {

// An unreadable file comes back as an empty array, so the comparison that uses it fails against
// the built request instead of passing by accident. KALMORA_RETAIL_GOLDEN has to be a string
// literal, because it is joined to "/" at compile time.
QByteArray golden(const char *aAd)
{
    QFile f(QStringLiteral(KALMORA_RETAIL_GOLDEN "/") + QString::fromLatin1(aAd));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Gross price is set equal to the price, so a line with price 0 also has no gross price. The
// request for such a line skips the department check, which is why tests of a bad department pass
// a price of 5.
void satirEkle(TOkcXmlDto &d, const QString &barkod, const QString &adi, double miktar, double fiyat, double oran,
               double tutar, int departman)
{
    auto s = std::make_unique<TOkcXmlSatirDto>();
    s->Barkod = barkod;
    s->Adi = adi;
    s->Miktar = miktar;
    s->Fiyat = fiyat;
    s->BrutFiyat = fiyat;
    s->SatirIskontoOran = oran;
    s->SatirIskontoTutar = tutar;
    s->Departman = departman;
    d.Satirlar.push_back(std::move(s));
}

// The sale of the golden file "satis.xml".
std::unique_ptr<TOkcXmlDto> satis(const QString &aDosya = {})
{
    // A fresh document on each call, so a test may spoil one field without touching the next test.
    // With no file name given, only the text of the request can be built from it.
    auto d = std::make_unique<TOkcXmlDto>();
    d->Filename = aDosya;
    d->Tarih = QDateTime(QDate(2026, 12, 16), QTime(23, 59, 10));
    d->FisTipi = QStringLiteral("satis");
    d->FaturaTipi = QStringLiteral("0");
    d->FaturaNo = QStringLiteral("R12");
    // The total agrees with the lines: 12.5 + 2 x 1234.567 - 246.9134 = 2234.7206. Cash and card
    // add up to 2234.72, the same amount once rounded to two decimals.
    d->Toplam = 2234.7206;
    d->Nakit = 2000;
    d->KrediKarti = 234.72;
    satirEkle(*d, QStringLiteral("8690000000011"), QStringLiteral("ASPİRİN 100 MG"), 1, 12.5, 0, 0, 1);
    // The discount amount is 10 percent of 2 x 1234.567 = 2469.134, that is 246.9134. The name
    // carries an ampersand and Turkish capitals, so the request has to escape the one and encode
    // the others.
    satirEkle(*d, QStringLiteral("8690000000028"), QStringLiteral("VİTAMİN C & ÇİNKO"), 2, 1234.567, 10, 246.9134, 2);
    // No gross price: left out of the file and never tested for its department.
    satirEkle(*d, QStringLiteral("8690000000035"), QStringLiteral("FİYAT FARKI"), 1, 0, 0, 0, -1);
    d->Notlar.push_back(std::make_unique<TOkcXmlNotDto>(QStringLiteral("İşlem No: 42")));
    d->Departmanlar.push_back(std::make_unique<TOkcDepartmanDto>(1, 8, QStringLiteral("GENEL")));
    d->Departmanlar.push_back(std::make_unique<TOkcDepartmanDto>(2, 20, QStringLiteral("KOZMETİK")));
    // No line of the sale points at department 3; its fractional rate is there for the department
    // part of the request.
    d->Departmanlar.push_back(std::make_unique<TOkcDepartmanDto>(3, 8.5, QStringLiteral("YARIM")));
    return d;
}

// Aborted is true from the first look on, so a wait that asks it ends at that look, whatever its
// time limit.
class TDurdurulanIlerleme : public IProgress {
public:
    void SetCaption(const QString &, const QString &) override {}
    void SetMax(int) override {}
    void Update(int, const QString &) override {}
    bool Aborted() const override { return true; }
};

// The user presses "İşlemi Durdur" as soon as a wait begins.
class TDurduranKullanici : public TUnattendedInteraction {
public:
    // Only the progress object is replaced. How the job is run stays with the base class, so the
    // stop takes the same way through the job as in an unattended run.
    std::unique_ptr<IProgress> BeginProgress(const QString &, const QString &, int, bool) override
    {
        return std::make_unique<TDurdurulanIlerleme>();
    }
};

// Notes each job: where its work ran, whether it could be stopped, the
// texts its progress showed.
class TIsIzleyen : public TUnattendedInteraction {
public:
    // One record per RunJob call. The two flags set inside the work stay false if the work was
    // never entered, so a test has to check Calisti before CagirandaCalisti says anything.
    struct TIs {
        bool Calisti = false;
        bool CagirandaCalisti = false;
        bool Durdurulabilir = false;
        QStringList Bilgiler;
    };
    QList<TIs> Isler;

    // Records the job, then hands it to the base class with the work wrapped, so the base still
    // decides the thread and the progress object while the record fills up.
    void RunJob(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable,
                const std::function<void(IProgress &)> &aWork) override
    {
        // The opening text arrives as an argument and not through SetCaption, so it is put in as
        // the first entry of Bilgiler here.
        Isler.append({false, false, aAbortable, {aInfo}});
        // This reference points into the list and the lambda below writes through it. It holds
        // while nothing else is appended to Isler, so a job started within a job would break it.
        TIs &is = Isler.last();
        QThread *cagiran = QThread::currentThread();
        // The lambda captures locals of this call by reference, so it relies on the base returning
        // only after the work is done. The caller's thread is taken before this call, for inside
        // the lambda the current thread may already be the job's.
        TUnattendedInteraction::RunJob(aCaption, aInfo, aMax, aAbortable, [&](IProgress &aProgress) {
            is.Calisti = true;
            is.CagirandaCalisti = QThread::currentThread() == cagiran;
            TBilgiNotu not_(aProgress, is.Bilgiler);
            aWork(not_);
        });
    }

private:
    // Passes all calls on to the real progress and notes the text of SetCaption on the way. Texts
    // given to Update are passed on but not noted, so Bilgiler holds the stages of the job and not
    // its steps.
    class TBilgiNotu : public IProgress {
    public:
        TBilgiNotu(IProgress &aAsil, QStringList &aBilgiler) : FAsil(aAsil), FBilgiler(aBilgiler) {}
        void SetCaption(const QString &aCaption, const QString &aInfo) override
        {
            FBilgiler << aInfo;
            FAsil.SetCaption(aCaption, aInfo);
        }
        void SetMax(int aMax) override { FAsil.SetMax(aMax); }
        void Update(int aPosition, const QString &aText) override { FAsil.Update(aPosition, aText); }
        // The real progress is asked, so watching a job does not take away its way to be stopped.
        bool Aborted() const override { return FAsil.Aborted(); }

    private:
        IProgress &FAsil;
        QStringList &FBilgiler;
    };
};

// Calls aBakis at every look of a wait, on the waiting thread, before the
// wait sleeps; it never stops the job.
class TBakanKullanici : public TUnattendedInteraction {
public:
    // The function given here runs inside the wait loop of the code under test, so a test can act
    // at a known point of the wait instead of guessing with sleeps. What it captures must outlive
    // the interaction, and what it shares with the test thread needs protection.
    explicit TBakanKullanici(std::function<void()> aBakis) : FBakis(std::move(aBakis)) {}
    std::unique_ptr<IProgress> BeginProgress(const QString &, const QString &, int, bool) override
    {
        return std::make_unique<TIlerleme>(FBakis);
    }

private:
    class TIlerleme : public IProgress {
    public:
        explicit TIlerleme(const std::function<void()> &aBakis) : FBakis(aBakis) {}
        void SetCaption(const QString &, const QString &) override {}
        void SetMax(int) override {}
        void Update(int, const QString &) override {}
        // The hook sits in Aborted because that is what a wait asks at its looks. The wait stands
        // still until the function returns, then goes on, since the answer is false.
        bool Aborted() const override
        {
            FBakis();
            return false;
        }

    private:
        // A reference to the function kept by the interaction, so the progress object must not
        // outlive the interaction that made it.
        const std::function<void()> &FBakis;
    };
    std::function<void()> FBakis;
};

// A department list of one department with the given number and rate.
QByteArray departmanListesi(const QByteArray &aIndx, const QByteArray &aKdv)
{
    // Both values are pasted in as they stand, without escaping, so a caller can pass text that is
    // no number, but markup in it would change the structure of the list.
    return "<Departmanlar><Departman><Indx>" + aIndx + "</Indx><Adi>GENEL</Adi><KdvOrani>" + aKdv
        + "</KdvOrani></Departman></Departmanlar>";
}

// Opening for writing alone empties an existing file, so a second call replaces the content. The
// file is closed on return, which puts the bytes on disk before a reader opens it. A failed check
// here ends this helper and marks the test failed, but the calling test runs on.
void yaz(const QString &aDosya, const QByteArray &aIcerik)
{
    QFile f(aDosya);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(aIcerik);
}

} // namespace

class TestOkcTools : public QObject {
    Q_OBJECT

    THookRegistration m_klasor;
    // Ends with a slash, checked in initTestCase, so file names are simply appended to it.
    QString m_degisim;
    // Time limits in milliseconds for the readiness wait and the answer wait. A test that needs a
    // wait to run out copies this and lowers one field, leaving the shared value alone for the
    // tests after it.
    OkcTools::TBekleme m_kisa;

    QString istekDosyasi(const char *aAd) const { return m_degisim + QString::fromLatin1(aAd); }
    QStringList degisimDosyalari() const
    {
        return QDir(m_degisim).entryList(QDir::Files, QDir::Name);
    }
    // The folder itself is deleted too and then made again, so subfolders and leftovers of an
    // earlier run go with it. An old ".done" left here would make a request of the same name count
    // as printed.
    void temizle()
    {
        QDir(m_degisim).removeRecursively();
        QDir().mkpath(m_degisim);
    }

private slots:
    void initTestCase()
    {
        // The provider is installed before the path is first asked for on the next line. The
        // registration is kept in a member so that it lasts for the whole run.
        m_klasor = OkcTools::OkcXmlPathProvider.Install([] { return OkcTools::DegisimKlasoru(); });
        m_degisim = OkcTools::GetOkcXmlPath();
        // A guard for temizle, which deletes this folder with all it holds: the path must lie
        // within the program data folder before the first test runs.
        QVERIFY(m_degisim.startsWith(Tools::GetProgramDataPath()));
        QVERIFY(m_degisim.endsWith(u'/'));
        // Long enough for a busy machine; the no-answer cases shorten their own.
        m_kisa.CevapMs = 30000;
        m_kisa.HazirlikMs = 30000;
        // The request never follows the process locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // No service program until a test sets up its stand-in (an earlier
        // run's settings may name one).
        Tools::WriteProgramAyarIni(QStringLiteral("OkcServisProgrami"), QStringLiteral("okc-yok"));
        Tools::WriteProgramAyarIni(QStringLiteral("OkcServisKomutu"), m_degisim + QStringLiteral("okc-yok"));
    }
    // Qt Test calls this before each test function and before each of its data rows, so rows do
    // not see one another's files.
    void init() { temizle(); }

    void requestMatchesHandWrittenFiles()
    {
        QCOMPARE(QString::fromUtf8(OkcTools::IstekXml(*satis())), QString::fromUtf8(golden("satis.xml")));

        // The sparse counterpart of the sale above: no lines, no notes and no receipt type, so the
        // golden file fixes what the request looks like when these are left unset.
        TOkcXmlDto d;
        d.Tarih = QDateTime(QDate(2027, 2, 1), QTime(0, 0));
        d.FaturaNo = QStringLiteral("P-7");
        d.VergiNo = d.TcKimlikNo = QStringLiteral("12345678901");
        d.Toplam = 12.5;
        d.Odemesiz = 12.5;
        d.Acik = -1.25;
        d.FisIskontoTutar = 12.49; // one cent below the total passes
        d.Departmanlar.push_back(std::make_unique<TOkcDepartmanDto>(7, 0, QStringLiteral("SIFIR")));
        QCOMPARE(QString::fromUtf8(OkcTools::IstekXml(d)), QString::fromUtf8(golden("bos.xml")));
    }

    // Amounts and rates are written by different rules: an amount has two decimals and a point, a
    // rate has a comma and only the decimals it needs. So 1234.567 becomes "1234.57" as an amount
    // and "1234,567" as a rate, and neither groups thousands.
    void numberForms_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("oran");
        QTest::newRow("12.5") << 12.5 << "12.50" << "12,5";
        QTest::newRow("1234.567") << 1234.567 << "1234.57" << "1234,567";
        QTest::newRow("one") << 1.0 << "1.00" << "1";
        QTest::newRow("eight") << 8.0 << "8.00" << "8";
        QTest::newRow("zero") << 0.0 << "0.00" << "0";
        QTest::newRow("negative") << -3.456 << "-3.46" << "-3,456";
        // Rounding to two decimals gives minus zero, which plain formatting would print as
        // "-0.00". The amount must lose the sign, while the rate keeps it because it still has a
        // value.
        QTest::newRow("tiny negative") << -0.001 << "0.00" << "-0,001";
        QTest::newRow("thousands") << 1234567.891 << "1234567.89" << "1234567,891";
    }
    void numberForms()
    {
        QFETCH(double, deger);
        QTEST(OkcTools::TutarMetni(deger), "tutar");
        QTEST(OkcTools::OranMetni(deger), "oran");
    }

    // The document number becomes part of a file name, so characters that could form a path are
    // replaced one for one: in "A/../1" two slashes and two points give four underscores. An empty
    // number becomes a single underscore, so the name does not begin with a point.
    void requestNames_data()
    {
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("ad");
        QTest::newRow("plain") << "R12" << "R12.16122026.xml";
        QTest::newRow("climbing") << "A/../1" << "A____1.16122026.xml";
        QTest::newRow("backslash and blank") << "A\\B C" << "A_B_C.16122026.xml";
        QTest::newRow("empty") << "" << "_.16122026.xml";
    }
    void requestNames()
    {
        QFETCH(QString, no);
        // The date goes in as day, month, year, and the time of 10:00 leaves no trace. The same
        // number on the same day therefore gives the same name, by which a repeated print is
        // recognised.
        QTEST(OkcTools::IstekDosyasiAdi(no, QDateTime(QDate(2026, 12, 16), QTime(10, 0))), "ad");
    }

    // Every refusal before the request is written leaves the folder as it was.
    void refusalsWriteNothing_data()
    {
        // The number picks the one change made to an otherwise good sale in the switch of the
        // test, so the message can come from that change alone.
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("mesaj");
        // No service program can be found at this point, yet the message must be the one about
        // departments and not the one about the missing program.
        QTest::newRow("no department") << 0
            << "Departman tanımı yapılmamış. Program ayarları > OKC Ayarları > H.K.P için departman alanındaki [...] "
               "butonuna tıklayarak tanımlama yapabilirsiniz.";
        QTest::newRow("negative discount") << 1 << "Fiş yazdırabilmek için İskonto Tutarı 0 dan küçük olmamalıdır.";
        QTest::newRow("full discount") << 2
            << "Fiş yazdırabilmek için %100 iskonto yapılamaz. Veresiyeyi kullanabilirsiniz.";
        QTest::newRow("line without department") << 3 << "[KREM] için Departman tanımlanmamış. Fiş yazdırılmayacak";
        // The blank at the end belongs to the message; the texts are compared exactly.
        QTest::newRow("department of another rate") << 4
            << "[KREM] için satırın kdv oranı ile departmanın kdv oranı uyuşmuyor. ";
        QTest::newRow("name out of the folder") << 5 << "ÖKC istek dosyasının adı geçersiz: x.xml";
    }
    void refusalsWriteNothing()
    {
        QFETCH(int, durum);
        // The name lies in the exchange folder and has the expected form, so in the first five
        // cases the file name is no ground for refusal.
        std::unique_ptr<TOkcXmlDto> d = satis(istekDosyasi("R12.16122026.xml"));
        switch (durum) {
        case 0: d->Departmanlar.clear(); break;
        case 1: d->FisIskontoTutar = -0.01; break;
        case 2: d->FisIskontoTutar = 2234.7249; break; // equal once both are rounded
        case 3: satirEkle(*d, {}, QStringLiteral("KREM"), 1, 5, 0, 0, -1); break;
        case 4: satirEkle(*d, {}, QStringLiteral("KREM"), 1, 5, 0, 0, -2); break;
        case 5: d->Filename = m_degisim + QStringLiteral("../x.xml"); break;
        }
        const TOkcFisYazdirResponseDto c = OkcTools::OkcYazdir(*d, m_kisa);
        QCOMPARE(c.OkcState, okcYazdirmaHatasi);
        QTEST(c.ResponseMessage, "mesaj");
        QCOMPARE(degisimDosyalari(), QStringList());
        // The listing above covers the exchange folder only, so the target of case 5, one level
        // up, is looked at separately.
        QVERIFY(!QFile::exists(m_degisim + QStringLiteral("../x.xml")));
    }

    void answerFiles()
    {
        // A missing answer file is no error: it reads as an empty text without an exception.
        QCOMPARE(OkcTools::ReadResultFile(istekDosyasi("yok.fail")), QString());
        // Line breaks are dropped, not turned into blanks, and both ends are trimmed. The blank
        // between the two words is the one that stood before the line break.
        yaz(istekDosyasi("a.fail"), "  Kağıt \r\nbitti.\n\n");
        QCOMPARE(OkcTools::ReadResultFile(istekDosyasi("a.fail")), QStringLiteral("Kağıt bitti."));
    }

    // A failure text up to the bound is read; one byte more is refused
    // with a short message, the file not read.
    void answerFileBound()
    {
        // The bound counts bytes. With a one-byte letter the number of characters read equals the
        // size of the file.
        yaz(istekDosyasi("b.fail"), QByteArray(OkcTools::EnBuyukHataMetni, 'x'));
        QCOMPARE(OkcTools::ReadResultFile(istekDosyasi("b.fail")).size(), qsizetype(OkcTools::EnBuyukHataMetni));
        yaz(istekDosyasi("b.fail"), QByteArray(OkcTools::EnBuyukHataMetni + 1, 'x'));
        QVERIFY_THROWS_EXCEPTION(Exception, OkcTools::ReadResultFile(istekDosyasi("b.fail")));
        // The macro above proves that the call raises; this second call is made to look at the
        // message. Without the first check, a call that did not raise would slip through here
        // unnoticed.
        try {
            OkcTools::ReadResultFile(istekDosyasi("b.fail"));
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("ÖKC cihazının cevabı okunamadı: b.fail dosyası çok büyük."));
        }
    }

    void departmentList()
    {
        // No list file means no departments, without an exception. Damaged files, further down, do
        // raise.
        QVERIFY(OkcTools::GetDepartmanListFromXmlFile(istekDosyasi("departmanlar.xml")).empty());
        // The element names around the fields differ from those in departmanListesi, and one field
        // is unknown: the reader goes by the field names and passes over the rest. A missing name
        // is allowed, and the decimal sign of a rate may be a comma or a point.
        yaz(istekDosyasi("departmanlar.xml"),
            "<Liste><D><Indx>1</Indx><Adi>GENEL</Adi><KdvOrani>8</KdvOrani><Baska>x</Baska></D>"
            "<D><Indx>2</Indx><KdvOrani>8,5</KdvOrani></D><D><Indx>3</Indx><Adi>İLAÇ</Adi><KdvOrani>10.5</KdvOrani></D>"
            "</Liste>");
        const OkcTools::TDepartmanListesi l = OkcTools::GetDepartmanListFromXmlFile(istekDosyasi("departmanlar.xml"));
        QCOMPARE(l.size(), size_t(3));
        QCOMPARE(l[0]->Indx, 1);
        QCOMPARE(l[0]->Adi, QStringLiteral("GENEL"));
        QCOMPARE(l[0]->KdvOrani, 8.0);
        QCOMPARE(l[1]->Adi, QString());
        QCOMPARE(l[1]->KdvOrani, 8.5);
        QCOMPARE(l[2]->KdvOrani, 10.5);
        // Takes no path: it finds the same file through the exchange folder.
        QCOMPARE(OkcTools::CihazDepartmanlari().size(), size_t(3));

        // In turn: a number that is no number, no number at all, a rate that is no number, no rate
        // at all, and a file cut off after its opening tags. Number and rate are required, unlike
        // the name.
        for (const char *bozuk : {"<L><D><Indx>x</Indx><KdvOrani>8</KdvOrani></D></L>",
                                  "<L><D><Adi>A</Adi><KdvOrani>8</KdvOrani></D></L>",
                                  "<L><D><Indx>1</Indx><KdvOrani>sekiz</KdvOrani></D></L>",
                                  "<L><D><Indx>1</Indx></D></L>", "<L><D>"}) {
            yaz(istekDosyasi("departmanlar.xml"), bozuk);
            QVERIFY_THROWS_EXCEPTION(Exception, OkcTools::GetDepartmanListFromXmlFile(istekDosyasi("departmanlar.xml")));
            // The same damaged file that makes the reader raise gives an empty list here, so a
            // caller that only wants to show the departments need not catch anything.
            QVERIFY(OkcTools::CihazDepartmanlari().empty());
        }
        // Nested deeper than any list: refused naming the file.
        yaz(istekDosyasi("departmanlar.xml"), "<L>" + QByteArray("<D>").repeated(300000) + "</L>");
        try {
            OkcTools::GetDepartmanListFromXmlFile(istekDosyasi("departmanlar.xml"));
            // Reached only if the reader accepted the file; without it the test would pass when no
            // exception came.
            QFAIL("read");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("%1 dosyası 256 düzeyden derin iç içe yapı içeriyor; okunmadı.")
                                      .arg(QDir::toNativeSeparators(istekDosyasi("departmanlar.xml"))));
        }
    }

    // Numbers out of their range, too long or not finite, files too deep or
    // too big: refused naming the value, never a department of rate inf.
    void departmentListRefusals_data()
    {
        // An empty message in a row means that the list must be read; otherwise it is the exact
        // text of the refusal.
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("mesaj");
        const QString oran = QStringLiteral("Departman listesindeki \"%1\" KDV oranı okunamadı.");
        const QString no = QStringLiteral("Departman listesindeki \"%1\" departman numarası okunamadı.");
        // Ten to the power of 400 is beyond the largest double, about 1.8e308, so a conversion
        // could give infinity. The messages quote only the beginning of it, followed by an
        // ellipsis.
        const QByteArray uzun = "1" + QByteArray(400, '0');
        QTest::newRow("400 digits") << departmanListesi("1", uzun) << oran.arg(QStringLiteral("100000000000000000000000…"));
        // Long but still a rate between 8 and 9, so it is accepted: many digits are no ground for
        // refusal when the value is in range.
        QTest::newRow("400 digits after the comma")
            << departmanListesi("1", "8," + QByteArray(400, '5')) << QString();
        QTest::newRow("over 100") << departmanListesi("1", "100,5") << oran.arg(QStringLiteral("100,5"));
        QTest::newRow("negative rate") << departmanListesi("1", "-1") << oran.arg(QStringLiteral("-1"));
        QTest::newRow("exponent") << departmanListesi("1", "1e3") << oran.arg(QStringLiteral("1e3"));
        // Not a number compares false with both ends of the range, so a check that merely asks for
        // "below 0 or above 100" would let it through.
        QTest::newRow("nan") << departmanListesi("1", "nan") << oran.arg(QStringLiteral("nan"));
        QTest::newRow("inf") << departmanListesi("1", "inf") << oran.arg(QStringLiteral("inf"));
        QTest::newRow("negative number") << departmanListesi("-3", "8") << no.arg(QStringLiteral("-3"));
        QTest::newRow("number beyond int") << departmanListesi(uzun, "8")
                                           << no.arg(QStringLiteral("100000000000000000000000…"));
        // Twenty elements inside the name are far below the 256 levels at which a file is refused
        // as a whole. The list has its own, tighter bound and its own message for it.
        QByteArray derin = "<Departmanlar><Departman><Indx>1</Indx><KdvOrani>8</KdvOrani><Adi>";
        derin += QByteArray("<b>").repeated(20) + "x" + QByteArray("</b>").repeated(20);
        derin += "</Adi></Departman></Departmanlar>";
        QTest::newRow("deep") << derin << QStringLiteral("Departman listesi okunamadı: öğeler çok derin iç içe.");
        QByteArray buyuk = "<Departmanlar>";
        // Rows are added until the size has just passed the bound, so the list is well formed and
        // its size is what gets it refused.
        while (buyuk.size() <= OkcTools::EnBuyukDepartmanListesi)
            buyuk += "<Departman><Indx>1</Indx><Adi>GENEL</Adi><KdvOrani>8</KdvOrani></Departman>\n";
        buyuk += "</Departmanlar>";
        QTest::newRow("over a megabyte") << buyuk << QStringLiteral("Departman listesi okunamadı: dosya çok büyük.");
    }
    void departmentListRefusals()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, mesaj);
        yaz(istekDosyasi("departmanlar.xml"), icerik);
        // Stays empty when the list is read, so one comparison below serves both the accepted and
        // the refused rows.
        QString hata;
        try {
            const OkcTools::TDepartmanListesi l = OkcTools::GetDepartmanListFromXmlFile(istekDosyasi("departmanlar.xml"));
            for (const auto &d : l)
                QVERIFY(std::isfinite(d->KdvOrani) && d->KdvOrani >= 0 && d->KdvOrani <= 100);
        } catch (const Exception &e) {
            hata = e.Message();
        }
        QCOMPARE(hata, mesaj);
        // Ties both ways of reading together: the device's list is empty exactly when the reader
        // refused the file. For the long fraction the message is empty, so here a department must
        // be found.
        QCOMPARE(OkcTools::CihazDepartmanlari().empty(), !mesaj.isEmpty());
    }

    // Case does not matter for the words, and 1 and 0 are taken as well. An empty value counts as
    // not connected, but an unknown word raises instead of quietly meaning no.
    void workstationSwitch_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<int>("sonuc"); // -1 raises
        QTest::newRow("missing") << "" << 0;
        QTest::newRow("True") << "True" << 1;
        QTest::newRow("upper") << "TRUE" << 1;
        QTest::newRow("false") << "false" << 0;
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("word") << "evet" << -1;
    }
    void workstationSwitch()
    {
        QFETCH(QString, deger);
        QFETCH(int, sonuc);
        QDir().mkpath(Tools::GetProgramConfigPath());
        // Written anew by each row, so the result does not depend on the row before.
        Tools::WriteIni(Tools::GetProgramConfigPath() + QStringLiteral("OKC.ini"), QStringLiteral("Settings"),
                        QStringLiteral("IsConnectedThisComputer"), deger);
        if (sonuc < 0)
            QVERIFY_THROWS_EXCEPTION(Exception, OkcTools::OkcConnectedThisPc());
        else
            QCOMPARE(OkcTools::OkcConnectedThisPc(), sonuc == 1);
    }

    void missingServiceProgram()
    {
        // Set here again, so the test does not lean on the values of initTestCase still being in
        // place.
        Tools::WriteProgramAyarIni(QStringLiteral("OkcServisProgrami"), QStringLiteral("okc-yok"));
        Tools::WriteProgramAyarIni(QStringLiteral("OkcServisKomutu"), m_degisim + QStringLiteral("okc-yok"));
        const TOkcFisYazdirResponseDto c = OkcTools::OkcYazdir(*satis(istekDosyasi("R12.16122026.xml")), m_kisa);
        QCOMPARE(c.OkcState, okcYazdirmaHatasi);
        QCOMPARE(c.ResponseMessage, QStringLiteral("ÖKC Servis uygulaması bulunamadı. Cihazınıza uygun servis "
                                                   "uygulamasının yüklü olduğundan emin olun!"));
        // The sale itself is in order, so the refusal comes from the missing program, and it comes
        // before the request is written: no stray request is left for a later start.
        QCOMPARE(degisimDosyalari(), QStringList());
    }

    // Prints through the stand-in: started once, the request read whole,
    // each kind of answer.
    void printsThroughTheServiceProgram()
    {
        TOkcStandin standin(QStringLiteral("okc-standin-okctools"), OkcTools::GetOkcPath(), m_degisim);
        // Departments are separated by a bar, their number, name and rate by semicolons. The sale
        // carries three departments and this list two, so the count further down shows which of
        // them was read.
        standin.Ayarla(QStringLiteral("Departmanlar"), QStringLiteral("1;GENEL;8|2;KOZMETİK;20"));
        QVERIFY(!standin.Calisiyor());
        const QString ad = QStringLiteral("R12.16122026.xml");
        TOkcFisYazdirResponseDto c = OkcTools::OkcYazdir(*satis(m_degisim + ad), m_kisa);
        QCOMPARE(c.ResponseMessage, QStringLiteral("Fiş yazdırıldı"));
        QCOMPARE(c.OkcState, okcYazdirildi);
        QVERIFY(standin.Calisiyor());
        QCOMPARE(standin.Okunanlar(), QStringList{ad});
        // Compared with the same golden file as the text built in memory, so the service program
        // got the complete request and not a part of it.
        QCOMPARE(standin.Okunan(ad), golden("satis.xml"));
        QCOMPARE(OkcTools::CihazDepartmanlari().size(), size_t(2));

        // Printed once: the same document again is not sent.
        c = OkcTools::OkcYazdir(*satis(m_degisim + ad), m_kisa);
        QCOMPARE(c.OkcState, okcYazdirildi);
        // Still one request read: the answer came from the ".done" of the first print. Sending it
        // again would print a second receipt for one sale.
        QCOMPARE(standin.Okunanlar().size(), 1);

        // ".done" and ".fail" together: failed, with the text of ".fail".
        standin.Ayarla(QStringLiteral("Cevap"), QStringLiteral("both"));
        standin.Ayarla(QStringLiteral("FailMetni"), QStringLiteral("Kağıt\nbitti"));
        // Kept in a variable because the same document is printed twice: first refused by the
        // register, then tried again.
        auto ikinci = satis(m_degisim + QStringLiteral("R13.16122026.xml"));
        c = OkcTools::OkcYazdir(*ikinci, m_kisa);
        QCOMPARE(c.OkcState, okcYazdirmaHatasi);
        QCOMPARE(c.ResponseMessage, QStringLiteral("Kağıtbitti"));
        // Tried again: both answers go and the request is sent again.
        standin.Ayarla(QStringLiteral("Cevap"), QStringLiteral("done"));
        c = OkcTools::OkcYazdir(*ikinci, m_kisa);
        QCOMPARE(c.OkcState, okcYazdirildi);
        // The old failure has to go before the retry, since ".fail" wins over ".done": left there,
        // it would turn the new success into a failure.
        QVERIFY(!QFile::exists(m_degisim + QStringLiteral("R13.16122026.fail")));

        // No answer: the bounded wait ends with its message.
        standin.Ayarla(QStringLiteral("Cevap"), QStringLiteral("none"));
        OkcTools::TBekleme kisa = m_kisa;
        kisa.CevapMs = 300;
        c = OkcTools::OkcYazdir(*satis(m_degisim + QStringLiteral("R14.16122026.xml")), kisa);
        QCOMPARE(c.OkcState, okcYazdirmaHatasi);
        QCOMPARE(c.ResponseMessage, QStringLiteral("OKC Cihazından Cevap Gelmedi"));
        QVERIFY(standin.Kapat());
    }

    // The exchange is a job that can be stopped, run off the calling thread:
    // the service program started, the request sent, its answer awaited there.
    void exchangeRunsAsAJob()
    {
        TOkcStandin standin(QStringLiteral("okc-standin-okctools"), OkcTools::GetOkcPath(), m_degisim);
        auto izleyen = std::make_unique<TIsIzleyen>();
        // Taken before the pointer is moved into the scope, which owns the object from then on.
        // The reference is therefore good only while kapsam lives.
        TIsIzleyen &isler = *izleyen;
        Tools::TInteractionScope kapsam(std::move(izleyen));
        const TOkcFisYazdirResponseDto c = OkcTools::OkcYazdir(*satis(m_degisim + QStringLiteral("R40.16122026.xml")), m_kisa);
        QCOMPARE(c.OkcState, okcYazdirildi);
        // Starting the program, sending and waiting make one job, so the user sees one progress
        // and one way to stop it.
        QCOMPARE(isler.Isler.size(), 1);
        QVERIFY(isler.Isler[0].Durdurulabilir);
        QVERIFY(isler.Isler[0].Calisti);
        QVERIFY(!isler.Isler[0].CagirandaCalisti);
        // The first text comes from the start of the job, the other two from changes of caption.
        // The middle one appears because the service program was not running yet.
        QCOMPARE(isler.Isler[0].Bilgiler,
                 (QStringList{QStringLiteral("Satış OKC Cihazına iletiliyor."),
                              QStringLiteral("Okc servis uygulaması çalıştırıldı. Cihaz ile bağlantı kuruluyor."),
                              QStringLiteral("Satış OKC Cihazına iletildi. Cevap bekleniyor.")}));
        // Printed before: answered at once, no job.
        QCOMPARE(OkcTools::OkcYazdir(*satis(m_degisim + QStringLiteral("R40.16122026.xml")), m_kisa).OkcState,
                 okcYazdirildi);
        QCOMPARE(isler.Isler.size(), 1);
        QVERIFY(standin.Kapat());
    }

    // Stopped while waiting; the register prints the request later. Trying
    // again finds its ".done": printed, and nothing is sent a second time.
    void lateAnswerAfterAbortCountsAsPrinted()
    {
        TOkcStandin standin(QStringLiteral("okc-standin-okctools"), OkcTools::GetOkcPath(), m_degisim);
        const QString ad = QStringLiteral("R20.16122026.xml");
        // A first sale gets the start and the readiness wait out of the way, so the stop below
        // falls into the wait for the answer, after the request has been sent.
        QCOMPARE(OkcTools::OkcYazdir(*satis(m_degisim + QStringLiteral("R19.16122026.xml")), m_kisa).OkcState,
                 okcYazdirildi); // the service program runs now
        standin.Ayarla(QStringLiteral("Gecikme"), QStringLiteral("400"));
        {
            // The braces end the stopping user before the second try, which then runs with the
            // usual interaction.
            Tools::TInteractionScope durduran(std::make_unique<TDurduranKullanici>());
            const TOkcFisYazdirResponseDto c = OkcTools::OkcYazdir(*satis(m_degisim + ad), m_kisa);
            QCOMPARE(c.OkcState, okcYazdirmaHatasi);
            QCOMPARE(c.ResponseMessage, QStringLiteral("İşlem kullanıcı tarafından sonlandırıldı."));
        }
        // Stopping does not withdraw the request: the service program still reads it and answers
        // later. The check polls for up to ten seconds, since the answer is delayed on purpose.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_degisim + QStringLiteral("R20.16122026.done")), 10000);
        const TOkcFisYazdirResponseDto c = OkcTools::OkcYazdir(*satis(m_degisim + ad), m_kisa);
        QCOMPARE(c.OkcState, okcYazdirildi);
        // Counted by name, because the list also holds the request of the first sale.
        QCOMPARE(standin.Okunanlar().count(ad), 1);
        QVERIFY(standin.Kapat());
    }

    // The service program writes its failure text in place in two halves
    // and goes on only once the wait has looked at the first: the text is
    // read whole.
    void answerWrittenInTwoHalvesIsReadWhole()
    {
        TOkcStandin standin(QStringLiteral("okc-standin-okctools"), OkcTools::GetOkcPath(), m_degisim);
        QCOMPARE(OkcTools::OkcYazdir(*satis(m_degisim + QStringLiteral("R49.16122026.xml")), m_kisa).OkcState,
                 okcYazdirildi); // the service program runs now
        const QString metin = QStringLiteral("Kağıt bitti, yeni rulo takınız.");
        standin.Ayarla(QStringLiteral("Cevap"), QStringLiteral("fail"));
        standin.Ayarla(QStringLiteral("FailMetni"), metin);
        standin.Ayarla(QStringLiteral("Parcali"), QStringLiteral("1"));
        const QString fail = m_degisim + QStringLiteral("R50.16122026.fail");
        // In bytes, because it is compared with file sizes. The text has 31 characters, but its
        // four Turkish letters take two bytes each, which makes 35; with 31 a cut text could count
        // as complete.
        const qint64 tam = metin.toUtf8().size();
        // Atomic because the looks of the wait happen on the job's thread while the test reads it
        // on its own. It also makes the function act only once.
        std::atomic<bool> yarimGoruldu = false;
        {
            Tools::TInteractionScope kapsam(std::make_unique<TBakanKullanici>([&] {
                // Made anew at each look, since a QFileInfo keeps the size it has once read.
                const QFileInfo f(fail);
                // If the text is already complete at the first look, the flag stays unset and the
                // check at the end fails: the test does not pass without having met the unfinished
                // file.
                if (yarimGoruldu || !f.exists() || f.size() >= tam)
                    return;
                // The wait has seen half the text: the rest now, and the
                // wait looks again only once it is all there.
                yarimGoruldu = true;
                standin.Devam();
                QElapsedTimer t;
                t.start();
                while (QFileInfo(fail).size() < tam && t.elapsed() < 20000)
                    QThread::msleep(2);
            }));
            const TOkcFisYazdirResponseDto c =
                OkcTools::OkcYazdir(*satis(m_degisim + QStringLiteral("R50.16122026.xml")), m_kisa);
            QCOMPARE(c.OkcState, okcYazdirmaHatasi);
            QCOMPARE(c.ResponseMessage, metin);
        }
        // Proves that the wait did look at an unfinished file; the right text alone could also
        // come from lucky timing.
        QVERIFY(yarimGoruldu);
        QVERIFY(standin.Kapat());
    }

    // A failure text of 16 MB: a short Turkish message, the file never read.
    void oversizedFailureText()
    {
        TOkcStandin standin(QStringLiteral("okc-standin-okctools"), OkcTools::GetOkcPath(), m_degisim);
        standin.Ayarla(QStringLiteral("Cevap"), QStringLiteral("fail"));
        // Given in bytes: 16 x 1024 x 1024 = 16777216, far over the bound for a failure text.
        standin.Ayarla(QStringLiteral("FailBoyu"), QString::number(16 * 1024 * 1024));
        const TOkcFisYazdirResponseDto c =
            OkcTools::OkcYazdir(*satis(m_degisim + QStringLiteral("R51.16122026.xml")), m_kisa);
        QCOMPARE(c.OkcState, okcYazdirmaHatasi);
        QCOMPARE(c.ResponseMessage, QStringLiteral("ÖKC cihazının cevabı okunamadı: R51.16122026.fail dosyası çok büyük."));
        QVERIFY(standin.Kapat());
        QFile::remove(m_degisim + QStringLiteral("R51.16122026.fail"));
    }

    // The register's list with a VAT rate of 400 digits: refused, no
    // department of rate inf.
    void hugeVatRateFromTheRegister()
    {
        TOkcStandin standin(QStringLiteral("okc-standin-okctools"), OkcTools::GetOkcPath(), m_degisim);
        standin.Ayarla(QStringLiteral("Departmanlar"),
                       QStringLiteral("1;GENEL;8|2;BOZUK;1") + QString(400, QLatin1Char('0')));
        // The print succeeds in spite of the bad list, because the request carries the departments
        // of the document and not those of the register.
        QCOMPARE(OkcTools::OkcYazdir(*satis(m_degisim + QStringLiteral("R52.16122026.xml")), m_kisa).OkcState,
                 okcYazdirildi);
        // Shows that the list was written, so the empty result two checks below comes from the
        // refusal and not from a missing file.
        QVERIFY(QFile::exists(m_degisim + QStringLiteral("departmanlar.xml")));
        QVERIFY_THROWS_EXCEPTION(Exception, OkcTools::GetDepartmanListFromXmlFile(m_degisim + QStringLiteral("departmanlar.xml")));
        QVERIFY(OkcTools::CihazDepartmanlari().empty());
        QVERIFY(standin.Kapat());
    }

    // A register that reports failure and one that reports nothing end in the same message, and in
    // neither case may a request be sent.
    void deviceNotReady()
    {
        TOkcStandin standin(QStringLiteral("okc-standin-okctools"), OkcTools::GetOkcPath(), m_degisim);
        standin.Ayarla(QStringLiteral("Hazirlik"), QStringLiteral("fail"));
        const QString mesaj =
            QStringLiteral("Okc cihazıyla bağlantı kurulamadı. Cihazın sorunsuz bağlandığına emin olun.");
        TOkcFisYazdirResponseDto c = OkcTools::OkcYazdir(*satis(m_degisim + QStringLiteral("R30.16122026.xml")), m_kisa);
        QCOMPARE(c.ResponseMessage, mesaj);
        // The service program stays up after a failed readiness, which sets the scene for the
        // second call: it must not start another copy and must not take a running program for a
        // ready device.
        QVERIFY(standin.Calisiyor());
        // Already running: the readiness of its start decides, no second copy.
        c = OkcTools::OkcYazdir(*satis(m_degisim + QStringLiteral("R30.16122026.xml")), m_kisa);
        QCOMPARE(c.ResponseMessage, mesaj);
        QVERIFY(standin.Okunanlar().isEmpty());
        // Closed so that the next print has to start the program afresh and wait for its readiness
        // again, now without a report.
        QVERIFY(standin.Kapat());

        // A device that never reports: the readiness wait is bounded too.
        standin.Ayarla(QStringLiteral("Hazirlik"), QStringLiteral("none"));
        OkcTools::TBekleme kisa = m_kisa;
        // Only the readiness limit is lowered, so it is this wait that runs out and not the one
        // for the answer.
        kisa.HazirlikMs = 300;
        c = OkcTools::OkcYazdir(*satis(m_degisim + QStringLiteral("R31.16122026.xml")), kisa);
        QCOMPARE(c.ResponseMessage, mesaj);
        QVERIFY(standin.Kapat());
    }

    // A fresh install has no department: the request is refused without
    // being written, but the register's service program is started first,
    // so its own department list is there to show with the refusal.
    void noDepartmentReadiesTheRegistersList()
    {
        TOkcStandin standin(QStringLiteral("okc-standin-okctools"), OkcTools::GetOkcPath(), m_degisim);
        standin.Ayarla(QStringLiteral("Departmanlar"), QStringLiteral("1;İLAÇ;10|2;GENEL;20"));
        QVERIFY(!standin.Calisiyor());
        // An earlier test prints under the same name. That does no harm, because the folder is
        // emptied before each test and no old ".done" is left to answer for it.
        std::unique_ptr<TOkcXmlDto> d = satis(m_degisim + QStringLiteral("R40.16122026.xml"));
        d->Departmanlar.clear();
        const TOkcFisYazdirResponseDto c = OkcTools::OkcYazdir(*d, m_kisa);
        QCOMPARE(c.OkcState, okcYazdirmaHatasi);
        // Only the beginning is compared; the full wording is checked in refusalsWriteNothing.
        QVERIFY2(c.ResponseMessage.startsWith(QStringLiteral("Departman tanımı yapılmamış.")), qPrintable(c.ResponseMessage));
        QVERIFY(standin.Calisiyor());
        // Read after the refusal, with no further wait: the list must already be in the folder
        // when OkcYazdir returns, or there would be nothing to offer the user.
        const OkcTools::TDepartmanListesi liste = OkcTools::CihazDepartmanlari();
        QCOMPARE(liste.size(), size_t(2));
        QCOMPARE(liste[1]->Adi, QStringLiteral("GENEL"));
        // Asks for this one file instead of an empty folder, since the register's list now lies
        // there too.
        QVERIFY(!QFile::exists(m_degisim + QStringLiteral("R40.16122026.xml")));
        QVERIFY(standin.Okunanlar().isEmpty());
        QVERIFY(standin.Kapat());
    }
};

// Runs the tests under a core application without a GUI. The include after it brings in the
// generated meta-object code, needed because the Q_OBJECT class is declared in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestOkcTools)
#include "tst_okctools.moc"
