#include "retail/OkcTools.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/Interaction.h"
#include "common/ToolsDerinlik.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsSettings.h"
#include "common/ToolsVersion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace OkcTools {
namespace {

const QString kVarsayilanProgram = QStringLiteral("Norvik-Ingenico.exe");
const QString kLutfenBekleyiniz = QStringLiteral("Lütfen bekleyiniz");
const QString kKullaniciDurdurdu = QStringLiteral("İşlem kullanıcı tarafından sonlandırıldı.");
const QString kCevapGelmedi = QStringLiteral("OKC Cihazından Cevap Gelmedi");
const QString kSebepsizHata = QStringLiteral("ÖKC cihazı fişi yazdıramadı; sebep bildirilmedi.");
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

// What a failure text looks like now: a file still being written changes
// its size or time between two looks.
struct TDosyaDurumu {
    bool Var = false;
    qint64 Boyut = 0;
    QDateTime Zaman;
    bool operator==(const TDosyaDurumu &) const = default;
};

TDosyaDurumu DosyaDurumu(const QString &aDosya)
{
    const QFileInfo f(aDosya);
    if (!f.exists())
        return {};
    return {true, f.size(), f.lastModified()};
}

// Waits for the answer. The service program writes its files in place: a
// ".done" counts as soon as it is there (its content is not read), a
// ".fail" is read only once it has looked the same for KararliMs, or at
// once when it is already too long to read. Bounded by CevapMs as a whole.
void CevabiBekle(const TDegisim &aDegisim, IProgress &aProgress)
{
    TDosyaDurumu son;
    QElapsedTimer degismedi;
    Bekleyerek(aProgress, aDegisim.Bekleme.CevapMs, aDegisim.Bekleme.AralikMs, [&] {
        const TDosyaDurumu hata = DosyaDurumu(aDegisim.Basarisiz);
        if (!hata.Var) {
            son = hata;
            return QFile::exists(aDegisim.Yazildi);
        }
        if (hata.Boyut > EnBuyukHataMetni)
            return true;
        if (hata != son || !degismedi.isValid()) {
            son = hata;
            degismedi.start();
            return false;
        }
        return degismedi.elapsed() >= aDegisim.Bekleme.KararliMs;
    });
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
    CevabiBekle(aDegisim, aProgress);
    if (QFile::exists(aDegisim.Basarisiz)) {
        const QString metin = ReadResultFile(aDegisim.Basarisiz);
        throw Exception(metin.isEmpty() ? kSebepsizHata : metin);
    }
    if (!QFile::exists(aDegisim.Yazildi))
        throw Exception(kCevapGelmedi);
}

void Yaz(QXmlStreamWriter &w, const char *aAd, const QString &aMetin)
{
    w.writeTextElement(QString::fromUtf8(aAd), aMetin);
}

// A request without departments is refused, but the register's own list
// comes only from its service program: it is started (and awaited) first,
// so that the list is there to show with the refusal. Its failures are
// not the answer: the missing departments are.
void ServisPrograminiHazirla(const QString &aKlasor, const TBekleme &aBekleme)
{
    TDegisim degisim{aKlasor, GetOkcPath(), ServisProgrami(), {}, {}, {}, {}, aBekleme};
    try {
        Tools::Interaction().RunJob(kLutfenBekleyiniz, QStringLiteral("Okc servis uygulaması hazırlanıyor."), 0, true,
                                    [&degisim](IProgress &aProgress) { ServisProgramHazirla(degisim, aProgress); });
    } catch (const Exception &) {
    }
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
        if (aDto.Departmanlar.empty())
            ServisPrograminiHazirla(klasor, aBekleme);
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
    // The size first, then no more than the bound: the file may still grow meanwhile.
    if (f.size() > EnBuyukHataMetni)
        throw Exception(QStringLiteral("ÖKC cihazının cevabı okunamadı: %1 dosyası çok büyük.")
                            .arg(QFileInfo(aFileName).fileName()));
    const QByteArray icerik = f.read(EnBuyukHataMetni + 1);
    if (icerik.size() > EnBuyukHataMetni || f.size() > EnBuyukHataMetni)
        throw Exception(QStringLiteral("ÖKC cihazının cevabı okunamadı: %1 dosyası çok büyük.")
                            .arg(QFileInfo(aFileName).fileName()));
    QString metin;
    for (QByteArray satir : icerik.split('\n')) {
        while (satir.endsWith('\r'))
            satir.chop(1);
        metin += QString::fromUtf8(satir);
    }
    return metin.trimmed();
}

namespace {

// The text of a number read from the register, cut for a message.
QString Kisa(const QString &aMetin)
{
    return aMetin.size() > 24 ? aMetin.left(24) + QChar(0x2026) : aMetin;
}

struct TDepartmanAlanlari {
    std::optional<QString> Indx;
    std::optional<QString> Adi;
    std::optional<QString> KdvOrani;
};

std::unique_ptr<TOkcDepartmanDto> Departman(const TDepartmanAlanlari &aAlanlar)
{
    const QString indxMetni = aAlanlar.Indx.value_or(QString()).trimmed();
    bool tamam = false;
    const int indx = indxMetni.toInt(&tamam);
    if (!aAlanlar.Indx || !tamam || indx < 0)
        throw Exception(
            QStringLiteral("Departman listesindeki \"%1\" departman numarası okunamadı.").arg(Kisa(indxMetni)));
    // The register writes its rates with a comma; a full stop reads too.
    const QString kdvMetni = aAlanlar.KdvOrani.value_or(QString()).trimmed();
    QString kdvSayi = kdvMetni;
    kdvSayi.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression sayi(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    const double kdv = kdvSayi.toDouble(&tamam);
    if (!aAlanlar.KdvOrani || !sayi.match(kdvSayi).hasMatch() || !tamam || !std::isfinite(kdv) || kdv < 0
        || kdv > 100)
        throw Exception(QStringLiteral("Departman listesindeki \"%1\" KDV oranı okunamadı.").arg(Kisa(kdvMetni)));
    return std::make_unique<TOkcDepartmanDto>(indx, kdv, aAlanlar.Adi.value_or(QString()));
}

} // namespace

TDepartmanListesi GetDepartmanListFromXmlFile(const QString &aFileName)
{
    TDepartmanListesi liste;
    QFile f(aFileName);
    if (!f.exists())
        return liste;
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("%1 dosyası okunamadı.").arg(QDir::toNativeSeparators(aFileName)));
    const QByteArray icerik = f.read(EnBuyukDepartmanListesi + 1);
    if (icerik.size() > EnBuyukDepartmanListesi)
        throw Exception(QStringLiteral("Departman listesi okunamadı: dosya çok büyük."));
    Tools::XmlDerinliginiDenetle(icerik, QStringLiteral("%1 dosyası").arg(QDir::toNativeSeparators(aFileName)));

    // The root, a department per child, its fields below: the first field
    // of each name counts, with the text of everything inside it.
    constexpr int kEnDerin = 16;
    QXmlStreamReader r(icerik);
    int derinlik = 0;
    TDepartmanAlanlari alanlar;
    std::optional<QString> *alan = nullptr;
    QString metin;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++derinlik > kEnDerin)
                throw Exception(QStringLiteral("Departman listesi okunamadı: öğeler çok derin iç içe."));
            if (derinlik == 2)
                alanlar = {};
            else if (derinlik == 3) {
                const QStringView ad = r.name();
                alan = ad == QLatin1String("Indx")       ? &alanlar.Indx
                       : ad == QLatin1String("Adi")      ? &alanlar.Adi
                       : ad == QLatin1String("KdvOrani") ? &alanlar.KdvOrani
                                                         : nullptr;
                if (alan && alan->has_value())
                    alan = nullptr;
                metin.clear();
            }
            break;
        case QXmlStreamReader::Characters:
            if (alan && derinlik >= 3)
                metin += r.text();
            break;
        case QXmlStreamReader::EndElement:
            if (derinlik == 3 && alan) {
                *alan = metin;
                alan = nullptr;
            } else if (derinlik == 2)
                liste.push_back(Departman(alanlar));
            --derinlik;
            break;
        default:
            break;
        }
    }
    if (r.hasError())
        throw Exception(QStringLiteral("Departman listesi okunamadı: %1").arg(r.errorString()));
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
