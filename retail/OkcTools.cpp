#include "retail/OkcTools.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/Interaction.h"
#include "common/ToolsDerinlik.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsSettings.h"
#include "common/ToolsVersion.h"

#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace OkcTools {
namespace {

const QString kVarsayilanProgram = QStringLiteral("Norvik-Ingenico.exe");
const QString kLutfenBekleyiniz = QStringLiteral("Lütfen bekleyiniz");
const QString kKullaniciDurdurdu = QStringLiteral("İşlem kullanıcı tarafından sonlandırıldı.");
const QString kCevapGelmedi = QStringLiteral("OKC Cihazından Cevap Gelmedi");
const QString kCevapBekleniyor = QStringLiteral("Satış OKC Cihazına iletildi. Cevap bekleniyor.");
const QString kBaglantiYok =
    QStringLiteral("Okc cihazıyla bağlantı kurulamadı. Cihazın sorunsuz bağlandığına emin olun.");

// The answer file of a request: its name with the extension replaced.
QString CevapDosyasi(const QString &aIstek, const QString &aUzanti)
{
    const QFileInfo f(aIstek);
    return f.path() + QLatin1Char('/') + f.completeBaseName() + aUzanti;
}

void Sil(const QString &aDosya)
{
    if (QFile::exists(aDosya) && !QFile::remove(aDosya))
        throw Exception(QStringLiteral("%1 dosyası silinemedi.").arg(QDir::toNativeSeparators(aDosya)));
}

// One print's exchange, made ready on the caller's thread (settings, paths,
// the request's bytes) and run as a job on a worker: only files and a
// process start happen there.
struct TDegisim {
    QString Klasor;     // the exchange folder
    QString OkcKlasoru; // the service program's working folder
    TServisProgrami Servis;
    QString Istek;
    QByteArray Xml;
    QString Yazildi;
    QString Basarisiz;
    TBekleme Bekleme;
};

// Polls until aBitti says so, the user stops (raises) or the time runs out
// (false). It sleeps between looks, so it runs only in a worker thread.
bool Bekleyerek(IProgress &aProgress, int aSureMs, int aAralikMs, const std::function<bool()> &aBitti)
{
    Tools::RequireWorkerThread(QStringLiteral("ÖKC cihazının cevabını bekleme"));
    QElapsedTimer sure;
    sure.start();
    for (;;) {
        if (aBitti())
            return true;
        if (aProgress.Aborted())
            throw Exception(kKullaniciDurdurdu);
        if (sure.elapsed() >= aSureMs)
            return false;
        QThread::msleep(static_cast<unsigned long>(std::max(1, aAralikMs)));
    }
}

void ServisProgramHazirla(const TDegisim &aDegisim, IProgress &aProgress)
{
    const TServisProgrami &servis = aDegisim.Servis;
    if (servis.Komut.isEmpty() || !QFileInfo(servis.Komut).isFile())
        throw Exception(QStringLiteral("ÖKC Servis uygulaması bulunamadı. Cihazınıza uygun servis uygulamasının "
                                       "yüklü olduğundan emin olun!"));
    if (Tools::UygulamaAcikMi(servis.Adi))
        return;
    const QString hazir = aDegisim.Klasor + QStringLiteral("init.done");
    const QString hata = aDegisim.Klasor + QStringLiteral("init.fail");
    Sil(hazir);
    Sil(hata);
    Sil(aDegisim.Klasor + QStringLiteral("departmanlar.xml"));
    if (!QProcess::startDetached(servis.Komut, {}, aDegisim.OkcKlasoru))
        throw Exception(QStringLiteral("ÖKC Servis uygulaması başlatılamadı."));
    aProgress.SetCaption(kLutfenBekleyiniz,
                         QStringLiteral("Okc servis uygulaması çalıştırıldı. Cihaz ile bağlantı kuruluyor."));
    // A device that never answers ends like a refused one: no readiness file.
    Bekleyerek(aProgress, aDegisim.Bekleme.HazirlikMs, aDegisim.Bekleme.AralikMs,
               [&] { return QFile::exists(hazir) || QFile::exists(hata); });
}

// The job: the service program ready, the request written, its answer awaited.
void Degis(const TDegisim &aDegisim, IProgress &aProgress)
{
    ServisProgramHazirla(aDegisim, aProgress);
    if (!QFile::exists(aDegisim.Klasor + QStringLiteral("init.done")))
        throw Exception(kBaglantiYok);

    Sil(aDegisim.Basarisiz);
    Sil(aDegisim.Yazildi);
    // Written whole under another name and then renamed: the service
    // program never reads half a request.
    QSaveFile dosya(aDegisim.Istek);
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(aDegisim.Xml) != aDegisim.Xml.size() || !dosya.commit())
        throw Exception(QStringLiteral("%1 dosyası yazılamadı: %2")
                            .arg(QDir::toNativeSeparators(aDegisim.Istek), dosya.errorString()));

    aProgress.SetCaption(kLutfenBekleyiniz, kCevapBekleniyor);
    Bekleyerek(aProgress, aDegisim.Bekleme.CevapMs, aDegisim.Bekleme.AralikMs,
               [&] { return QFile::exists(aDegisim.Yazildi) || QFile::exists(aDegisim.Basarisiz); });
    if (QFile::exists(aDegisim.Basarisiz))
        throw Exception(ReadResultFile(aDegisim.Basarisiz));
    if (!QFile::exists(aDegisim.Yazildi))
        throw Exception(kCevapGelmedi);
}

void Yaz(QXmlStreamWriter &w, const char *aAd, const QString &aMetin)
{
    w.writeTextElement(QString::fromUtf8(aAd), aMetin);
}

} // namespace

TServisProgrami ServisProgrami()
{
    TServisProgrami s;
    s.Adi = Tools::ReadProgramAyarIni(QStringLiteral("OkcServisProgrami")).trimmed();
    if (s.Adi.isEmpty())
        s.Adi = kVarsayilanProgram;
    s.Komut = Tools::ReadProgramAyarIni(QStringLiteral("OkcServisKomutu")).trimmed();
    if (s.Komut.isEmpty())
        s.Komut = GetOkcPath() + s.Adi;
    return s;
}

QString GetOkcPath() { return Tools::GetProgramDataPath() + QStringLiteral("OKC/"); }

QString DegisimKlasoru()
{
    return GetOkcPath() + Tools::GetComputerName() + QLatin1Char('.') + Tools::GetComputerUserName() + QLatin1Char('/');
}

bool OkcConnectedThisPc()
{
    const QString deger = Tools::ReadIni(Tools::GetProgramConfigPath() + QStringLiteral("OKC.ini"),
                                         QStringLiteral("Settings"), QStringLiteral("IsConnectedThisComputer"))
                              .trimmed();
    if (deger.isEmpty())
        return false;
    if (deger.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (deger.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool sayi = false;
    const qlonglong n = deger.toLongLong(&sayi);
    if (!sayi)
        throw Exception(QStringLiteral("OKC.ini dosyasındaki \"IsConnectedThisComputer\" değeri okunamadı: %1").arg(deger));
    return n != 0;
}

QString TutarMetni(double aDeger)
{
    double v = Tools::RoundDecimal(aDeger, 2);
    if (v == 0 || std::isnan(v))
        v = 0; // never "-0.00"
    return QString::number(v, 'f', 2);
}

QString OranMetni(double aDeger)
{
    return QString::number(aDeger, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString TarihMetni(const QDateTime &aTarih) { return aTarih.toString(QStringLiteral("dd.MM.yyyy")); }

QByteArray IstekXml(const TOkcXmlDto &aDto)
{
    if (aDto.Departmanlar.empty())
        throw Exception(QStringLiteral("Departman tanımı yapılmamış. Program ayarları > OKC Ayarları > H.K.P için "
                                       "departman alanındaki [...] butonuna tıklayarak tanımlama yapabilirsiniz."));
    const double iskonto = Tools::RoundDecimal(aDto.FisIskontoTutar, 2);
    if (iskonto < 0)
        throw Exception(QStringLiteral("Fiş yazdırabilmek için İskonto Tutarı 0 dan küçük olmamalıdır."));
    if (iskonto == Tools::RoundDecimal(aDto.Toplam, 2))
        throw Exception(
            QStringLiteral("Fiş yazdırabilmek için %100 iskonto yapılamaz. Veresiyeyi kullanabilirsiniz."));

    // The writer's own declaration names the encoding in capitals.
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartElement(QStringLiteral("satis"));
    Yaz(w, "tarih", TarihMetni(aDto.Tarih));
    Yaz(w, "fistipi", QStringLiteral("satis"));
    Yaz(w, "faturatipi", QStringLiteral("0"));
    Yaz(w, "faturano", aDto.FaturaNo);
    Yaz(w, "vergino", aDto.VergiNo);
    Yaz(w, "tckimlikno", aDto.TcKimlikNo);
    Yaz(w, "toplam", TutarMetni(aDto.Toplam));
    Yaz(w, "nakit", TutarMetni(aDto.Nakit));
    Yaz(w, "odemesiz", TutarMetni(aDto.Odemesiz));
    Yaz(w, "kredikarti", TutarMetni(aDto.KrediKarti));
    Yaz(w, "odemekarti", TutarMetni(aDto.OdemeKarti));
    Yaz(w, "acik", TutarMetni(aDto.Acik));
    Yaz(w, "Fis_Iskonto_Tutar", TutarMetni(aDto.FisIskontoTutar));
    Yaz(w, "Fis_Iskonto_Oran", TutarMetni(aDto.FisIskontoOran));
    w.writeStartElement(QStringLiteral("satirlar"));
    for (const auto &s : aDto.Satirlar) {
        if (!(s->BrutFiyat > 0))
            continue;
        w.writeStartElement(QStringLiteral("satir"));
        Yaz(w, "barkod", s->Barkod);
        Yaz(w, "adi", s->Adi);
        Yaz(w, "miktar", TutarMetni(s->Miktar));
        Yaz(w, "fiyat", TutarMetni(s->Fiyat));
        Yaz(w, "Brut_Fiyat", TutarMetni(s->BrutFiyat));
        Yaz(w, "Satır_Iskonto_Oran", TutarMetni(s->SatirIskontoOran));
        Yaz(w, "Satır_Iskonto_Tutar", TutarMetni(s->SatirIskontoTutar));
        Yaz(w, "departman", QString::number(s->Departman));
        Yaz(w, "matrahsiz_tipi", QString::number(s->MatrahsizTipi));
        w.writeEndElement();
        if (s->Departman == -1)
            throw Exception(QLatin1Char('[') + s->Adi + QStringLiteral("] için Departman tanımlanmamış. Fiş yazdırılmayacak"));
        if (s->Departman == -2)
            throw Exception(QLatin1Char('[') + s->Adi
                            + QStringLiteral("] için satırın kdv oranı ile departmanın kdv oranı uyuşmuyor. "));
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("notlar"));
    for (const auto &n : aDto.Notlar) {
        w.writeStartElement(QStringLiteral("not"));
        Yaz(w, "description", n->Description);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("departmanlar"));
    for (const auto &d : aDto.Departmanlar) {
        w.writeStartElement(QStringLiteral("departman"));
        Yaz(w, "indx", QString::number(d->Indx));
        Yaz(w, "adi", d->Adi);
        Yaz(w, "kdv_orani", OranMetni(d->KdvOrani));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + xml;
}

TOkcFisYazdirResponseDto OkcYazdir(const TOkcXmlDto &aDto, const TBekleme &aBekleme)
{
    TOkcFisYazdirResponseDto cevap;
    cevap.OkcState = okcBeklemede;
    try {
        const QString klasor = GetOkcXmlPath();
        const QFileInfo istek(aDto.Filename);
        // The request is named by the document; only a plain name in the
        // exchange folder is written.
        static const QRegularExpression guvenli(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*\\.xml$"));
        if (!guvenli.match(istek.fileName()).hasMatch() || istek.fileName().contains(QLatin1String(".."))
            || QDir::cleanPath(istek.absolutePath()) != QDir::cleanPath(QDir(klasor).absolutePath()))
            throw Exception(QStringLiteral("ÖKC istek dosyasının adı geçersiz: %1").arg(istek.fileName()));
        const QByteArray xml = IstekXml(aDto);
        const QString yazildi = CevapDosyasi(aDto.Filename, QStringLiteral(".done"));
        const QString basarisiz = CevapDosyasi(aDto.Filename, QStringLiteral(".fail"));
        // An earlier attempt that the user stopped may have been printed
        // meanwhile: sending it again would print a second receipt.
        if (QFile::exists(yazildi) && !QFile::exists(basarisiz)) {
            cevap.OkcState = okcYazdirildi;
            cevap.ResponseMessage = QStringLiteral("Fiş yazdırıldı");
            return cevap;
        }
        TDegisim degisim{klasor, GetOkcPath(), ServisProgrami(), aDto.Filename, xml, yazildi, basarisiz, aBekleme};
        // On a worker: the window stack shows the progress window with its
        // stop button meanwhile, and the program keeps answering.
        Tools::Interaction().RunJob(kLutfenBekleyiniz, QStringLiteral("Satış OKC Cihazına iletiliyor."), 0, true,
                                    [&degisim](IProgress &aProgress) { Degis(degisim, aProgress); });
        cevap.OkcState = okcYazdirildi;
        cevap.ResponseMessage = QStringLiteral("Fiş yazdırıldı");
    } catch (const Exception &e) {
        cevap.OkcState = okcYazdirmaHatasi;
        cevap.ResponseMessage = e.Message();
    } catch (const std::exception &e) {
        cevap.OkcState = okcYazdirmaHatasi;
        cevap.ResponseMessage = QString::fromUtf8(e.what());
    }
    return cevap;
}

QString ReadResultFile(const QString &aFileName)
{
    QFile f(aFileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString metin;
    while (!f.atEnd()) {
        QByteArray satir = f.readLine();
        while (satir.endsWith('\n') || satir.endsWith('\r'))
            satir.chop(1);
        metin += QString::fromUtf8(satir);
    }
    return metin.trimmed();
}

TDepartmanListesi GetDepartmanListFromXmlFile(const QString &aFileName)
{
    TDepartmanListesi liste;
    QFile f(aFileName);
    if (!f.exists())
        return liste;
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("%1 dosyası okunamadı.").arg(QDir::toNativeSeparators(aFileName)));
    const QByteArray veri = f.readAll();
    Tools::XmlDerinliginiDenetle(veri, QStringLiteral("%1 dosyası").arg(QDir::toNativeSeparators(aFileName)));
    QDomDocument doc;
    QString hata;
    if (!doc.setContent(veri, &hata))
        throw Exception(QStringLiteral("Departman listesi okunamadı: %1").arg(hata));
    const auto alan = [](const QDomElement &e, const char *aAd) {
        return e.firstChildElement(QString::fromLatin1(aAd));
    };
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        bool tamam = false;
        const QString indxMetni = alan(e, "Indx").text().trimmed();
        const int indx = indxMetni.toInt(&tamam);
        if (alan(e, "Indx").isNull() || !tamam)
            throw Exception(QStringLiteral("Departman listesindeki \"%1\" departman numarası okunamadı.").arg(indxMetni));
        // The register writes its rates with a comma; a full stop reads too.
        const QString kdvMetni = alan(e, "KdvOrani").text().trimmed();
        QString kdvSayi = kdvMetni;
        kdvSayi.replace(QLatin1Char(','), QLatin1Char('.'));
        static const QRegularExpression sayi(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
        if (alan(e, "KdvOrani").isNull() || !sayi.match(kdvSayi).hasMatch())
            throw Exception(QStringLiteral("Departman listesindeki \"%1\" KDV oranı okunamadı.").arg(kdvMetni));
        liste.push_back(std::make_unique<TOkcDepartmanDto>(indx, kdvSayi.toDouble(), alan(e, "Adi").text()));
    }
    return liste;
}

TDepartmanListesi CihazDepartmanlari()
{
    try {
        return GetDepartmanListFromXmlFile(GetOkcXmlPath() + QStringLiteral("departmanlar.xml"));
    } catch (const Exception &) {
        return {};
    }
}

} // namespace OkcTools
