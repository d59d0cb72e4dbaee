#include "main/LorealUrunListesi.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/Interaction.h"
#include "common/TextCodec.h"
#include "common/ToolsCrypto.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsSettings.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/StokUrunGrubu.h"
#include "db/connection/DataConnection.h"
#include "main/GirisIsleri.h"
#include "main/NorvikApiService.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokService.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUrlQuery>

#include <memory>

namespace {

const QString kIniBolumu = QStringLiteral("Program");
const QString kIniAnahtari = QStringLiteral("2");
const QString kAnahtarAyari = QStringLiteral("LorealUrunAnahtari");
const QString kListeBasi = QStringLiteral("Loreal Product List");
const QString kAlinamadi = QStringLiteral("Loreal Ürünleri Alınamadı.");
constexpr int kUrunAdiUzunlugu = 35;

QMutex &barkodKilidi()
{
    static QMutex m;
    return m;
}

QSet<QString> &barkodlar()
{
    static QSet<QString> s;
    return s;
}

// The maker's pages answer in UTF-8 or in the Turkish Windows code page.
QString metin(const QByteArray &aBaytlar)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(aBaytlar);
    return utf8.hasError() ? TextCodec::fromWindows1254(aBaytlar) : s;
}

QString rastgeleAnahtar()
{
    static const QString harfler = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789");
    QString a;
    for (int i = 0; i < 16; ++i)
        a += harfler.at(QRandomGenerator::system()->bounded(int(harfler.size())));
    return a;
}

// The product work of one line on a manager of its own.
struct TSatirServisi {
    std::unique_ptr<kalmora::orm::ObjectManager> Manager;
    std::unique_ptr<TStokService> Service;

    explicit TSatirServisi(kalmora::orm::Connection *aBaglanti)
    {
        if (aBaglanti) {
            Manager = std::make_unique<kalmora::orm::ObjectManager>(*aBaglanti);
            Service = std::make_unique<TStokService>(*Manager);
        } else {
            Service = std::make_unique<TStokService>();
        }
    }
};

bool bosBarkodYeriVar(const TStok &aStok)
{
    const QString barkodlar[] = {aStok.Barkod1(), aStok.Barkod2(), aStok.Barkod3(), aStok.Barkod4(),
                                 aStok.Barkod5(), aStok.Barkod6(), aStok.Barkod7(), aStok.Barkod8(),
                                 aStok.Barkod9(), aStok.Barkod10()};
    for (const QString &b : barkodlar)
        if (b.isEmpty())
            return true;
    return false;
}

} // namespace

TLorealUrunAyarlari TLorealUrunAyarlari::FromProgramSettings()
{
    TLorealUrunAyarlari a;
    a.WebServisAdresi = Tools::ReadProgramAyarIni(QStringLiteral("WebServisAdresi"));
    a.MusteriNo = TNorvikApiService::MusteriNo();
    const QDir program(Tools::GetProgramDataPath());
    a.Klasor = program.filePath(QStringLiteral("loreal"));
    a.BulunamayanlarDosyasi = program.filePath(QStringLiteral("GelFiyat/loreal_Bulunamayanlar.lst"));
    a.Anahtar = Tools::ReadProgramAyarIni(kAnahtarAyari);
    if (a.Anahtar.isEmpty() && a.Ayarli()) {
        a.Anahtar = rastgeleAnahtar();
        Tools::WriteProgramAyarIni(kAnahtarAyari, a.Anahtar);
        QFile::remove(QDir(a.Klasor).filePath(QStringLiteral("Urun.Dat")));
    }
    return a;
}

TLorealUrunListesi::TLorealUrunListesi(TLorealUrunAyarlari aAyarlar, kalmora::orm::Connection *aBaglanti)
    : FAyarlar(std::move(aAyarlar)), FBaglanti(aBaglanti)
{
}

QString TLorealUrunListesi::IniDosyasi() const { return QDir(FAyarlar.Klasor).filePath(QStringLiteral("Loreal.Ini")); }

QString TLorealUrunListesi::UrunDosyasi() const { return QDir(FAyarlar.Klasor).filePath(QStringLiteral("Urun.Dat")); }

std::optional<QByteArray> TLorealUrunListesi::Indir() const
{
    if (!FAyarlar.Ayarli())
        return std::nullopt;
    QUrl url(FAyarlar.WebServisAdresi);
    url.setPath(QStringLiteral("/loreal/lorealnew.asp"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("seri_no"), FAyarlar.MusteriNo);
    url.setQuery(q);
    // The customer number goes in the address: never in clear.
    if (const QString hata = Tools::PlainAddressError(url, QStringLiteral("L'Oréal")); !hata.isEmpty()) {
        qWarning().noquote() << hata;
        return std::nullopt;
    }
    const Tools::THttpAnswer cevap = Tools::BlockingHttp(QNetworkRequest(url), "GET", {}, FAyarlar.HttpZamanAsimiMs);
    if (!cevap.Ok() || cevap.Status != 200) {
        qWarning().noquote() << "L'Oréal listesi:"
                             << (cevap.TooLarge ? Tools::TooLargeMessage(QStringLiteral("L'Oréal"))
                                                : QStringLiteral("%1 %2").arg(cevap.Status).arg(cevap.ErrorText));
        return std::nullopt;
    }
    return cevap.Body;
}

double TLorealUrunListesi::FiyatOku(const QString &aMetin)
{
    QString s = aMetin.trimmed();
    s.replace(u' ', u'.');
    bool ok = false;
    const double fiyat = QLocale::c().toDouble(s, &ok);
    if (!ok || fiyat < 0)
        throw Exception(QStringLiteral("Geçersiz fiyat: \"%1\"").arg(aMetin));
    return fiyat;
}

QString TLorealUrunListesi::FiyatMetni(double aFiyat)
{
    QString s = QString::number(Tools::RoundDecimal(aFiyat, 4), 'f', 4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    s.replace(u'.', Tools::DecimalSeparator());
    return s;
}

QString TLorealUrunListesi::BulunamayanSatiri(const QDate &aTarih, const QString &aBarkod, const QString &aUrunAdi,
                                              const QString &aFiyatMetni)
{
    return aTarih.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" [") + aBarkod.leftJustified(13)
           + QStringLiteral("] [") + aUrunAdi.left(30).leftJustified(30) + QStringLiteral("] [")
           + aFiyatMetni.rightJustified(11) + u']';
}

// A line whose first bracket holds the barcode (its padding aside).
bool TLorealUrunListesi::Bulunamayan(const QString &aBarkod) const
{
    QFile f(FAyarlar.BulunamayanlarDosyasi);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!f.atEnd()) {
        const QString satir = QString::fromUtf8(f.readLine());
        const qsizetype ac = satir.indexOf(u'[');
        const qsizetype kapa = satir.indexOf(u']', ac + 1);
        if (ac >= 0 && kapa > ac && satir.mid(ac + 1, kapa - ac - 1).trimmed() == aBarkod)
            return true;
    }
    return false;
}

void TLorealUrunListesi::BulunamayanaEkle(const QString &aBarkod, const QString &aUrunAdi,
                                          const QString &aFiyatMetni) const
{
    QDir().mkpath(QFileInfo(FAyarlar.BulunamayanlarDosyasi).absolutePath());
    QFile f(FAyarlar.BulunamayanlarDosyasi);
    const bool yeni = !f.exists();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw Exception(QStringLiteral("\"%1\" dosyasına yazılamadı.").arg(FAyarlar.BulunamayanlarDosyasi));
    QString s;
    if (yeni)
        s = QStringLiteral("      ÜRÜN KARTLARINDA BULUNMAYAN ÜRÜNLER LİSTESİ     \n") + QString(70, u'-')
            + QStringLiteral("   \n");
    s += BulunamayanSatiri(QDate::currentDate(), aBarkod, aUrunAdi, aFiyatMetni) + u'\n';
    if (f.write(s.toUtf8()) < 0)
        throw Exception(QStringLiteral("\"%1\" dosyasına yazılamadı.").arg(FAyarlar.BulunamayanlarDosyasi));
}

// The barcodes first, then the digest that marks the list as imported: a
// run cut short between the two imports the list again.
void TLorealUrunListesi::Kaydet(const QString &aMd5, const QStringList &aSifreliBarkodlar) const
{
    if (!QDir().mkpath(FAyarlar.Klasor))
        throw Exception(QStringLiteral("\"%1\" klasörü oluşturulamadı.").arg(FAyarlar.Klasor));
    QSaveFile f(UrunDosyasi());
    QByteArray icerik;
    for (const QString &s : aSifreliBarkodlar)
        icerik += s.toLatin1() + "\r\n";
    if (!f.open(QIODevice::WriteOnly) || f.write(icerik) != icerik.size() || !f.commit())
        throw Exception(QStringLiteral("\"%1\" dosyası yazılamadı.").arg(UrunDosyasi()));
    Tools::WriteIni(IniDosyasi(), kIniBolumu, kIniAnahtari, aMd5);
}

void TLorealUrunListesi::BarkodlariYukle() const
{
    QFile f(UrunDosyasi());
    if (!f.open(QIODevice::ReadOnly))
        return;
    QSet<QString> yeni;
    while (!f.atEnd()) {
        const QString satir = QString::fromLatin1(f.readLine()).trimmed();
        if (satir.isEmpty())
            continue;
        try {
            const QString barkod = Tools::DecryptData(FAyarlar.Anahtar, satir).trimmed();
            if (!barkod.isEmpty())
                yeni.insert(barkod);
        } catch (const std::exception &e) {
            qWarning().noquote() << UrunDosyasi() << e.what();
        }
    }
    const QMutexLocker kilit(&barkodKilidi());
    barkodlar() = std::move(yeni);
    LorealUrunListesiYuklu = true;
}

QSet<QString> TLorealUrunListesi::Barkodlar()
{
    const QMutexLocker kilit(&barkodKilidi());
    return barkodlar();
}

bool TLorealUrunListesi::LorealBarkodu(const QString &aBarkod)
{
    const QMutexLocker kilit(&barkodKilidi());
    return barkodlar().contains(aBarkod);
}

TLorealUrunListesi::TSonuc TLorealUrunListesi::Isle(const std::optional<QByteArray> &aCevap,
                                                    const TGrupSecici &aGrupSec)
{
    const QString cevap = aCevap ? metin(*aCevap) : QString();
    if (!aCevap || !cevap.startsWith(kListeBasi)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), kAlinamadi);
        BarkodlariYukle();
        return Alinamadi;
    }
    QStringList satirlar;
    for (QString s : cevap.split(u'\n').mid(1)) {
        s = s.trimmed();
        if (!s.isEmpty())
            satirlar << s;
    }
    const QString md5 =
        QString::fromLatin1(QCryptographicHash::hash(*aCevap, QCryptographicHash::Md5).toHex().toUpper());
    const bool degisti =
        Tools::ReadIni(IniDosyasi(), kIniBolumu, kIniAnahtari) != md5 || !QFileInfo::exists(UrunDosyasi());
    if (!degisti) {
        BarkodlariYukle();
        return Degismedi;
    }

    QStringList sifreli;
    bool yarida = false;
    if (!satirlar.isEmpty()) {
        auto ilerleme = Tools::Interaction().BeginProgress(QStringLiteral("Loreal Ürün Fiyat Aktarımı"),
                                                           QStringLiteral("Loreal Ürün ve Fiyat Aktarımı Yapılıyor..."),
                                                           int(satirlar.size()), true);
        bool tanimlamaSor = true;
        int grupId = 0;
        int fiyatCevabi = mrYes;
        const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
        for (int i = 0; i < satirlar.size(); ++i) {
            if (ilerleme->Aborted()) {
                yarida = true;
                break;
            }
            const QStringList alanlar = satirlar.at(i).split(u'|');
            const QString barkod = alanlar.value(0).trimmed();
            const QString urunAdi = alanlar.value(1).trimmed().left(kUrunAdiUzunlugu);
            const QString fiyatMetni = alanlar.mid(2).join(u'|').trimmed().replace(u' ', Tools::DecimalSeparator());
            ilerleme->Update(i + 1, urunAdi);
            try {
                if (barkod.isEmpty() || alanlar.size() < 3)
                    throw Exception(QStringLiteral("Satır okunamadı: %1").arg(satirlar.at(i)));
                const double listeFiyati = FiyatOku(alanlar.mid(2).join(u'|'));
                TSatirServisi satir(FBaglanti);
                TStokService &service = *satir.Service;
                TStok *stok = service.GetByBarkodWithFirst(barkod);
                if (!stok) {
                    stok = service.SearchByUrunAdi(urunAdi, estEquals);
                    // A product found by its name keeps its barcodes; the
                    // list's barcode takes a free place beside them.
                    if (stok && bosBarkodYeriVar(*stok)) {
                        service.Load(stok->Id());
                        service.SetBarkod(barkod);
                        service.Save();
                        stok = service.Entity();
                    }
                }
                if (!stok && tanimlamaSor && !Bulunamayan(barkod)) {
                    const int tanimla = Tools::YesNoCancelDialog(
                        QStringLiteral("Loreal Ürün Tanımlama Onay"),
                        QStringLiteral("%1 barkod numaralı %2 ürünü bulunamadı.\r\nÜrünü tanımlamak ister misiniz?")
                            .arg(barkod, urunAdi));
                    if (tanimla == mrCancel) {
                        tanimlamaSor = false;
                    } else if (tanimla == mrYes) {
                        if (grupId <= 0 && aGrupSec)
                            grupId = aGrupSec();
                        TStokUrunGrubu *grup =
                            grupId > 0 ? service.ObjectManager().Find<TStokUrunGrubu>(grupId) : nullptr;
                        if (!grup)
                            return Vazgecildi;
                        try {
                            stok = service.AddStok(barkod, urunAdi, grup);
                        } catch (const std::exception &e) {
                            qWarning().noquote() << barkod << e.what();
                            stok = nullptr;
                            BulunamayanaEkle(barkod, urunAdi, fiyatMetni);
                        }
                    } else {
                        BulunamayanaEkle(barkod, urunAdi, fiyatMetni);
                    }
                }
                if (stok) {
                    const TStokFiyat *kart = service.FiyatGetir(stok, sfytSatis, bugun);
                    const double kartFiyati = kart ? Tools::RoundDecimal(kart->Fiyat(), 2) : 0.0;
                    if (FiyatMetni(kartFiyati) != FiyatMetni(listeFiyati) && listeFiyati > 0) {
                        if (fiyatCevabi != mrYesToAll && fiyatCevabi != mrNoToAll && kartFiyati > 0)
                            fiyatCevabi = Tools::YesYesToAllNoNoToAllDialog(
                                QStringLiteral("Fiyat Uyarısı"),
                                QStringLiteral("%1 ürününe ait aktarılmak istenen fiyat [%2],\r\nkartındaki [%3]\r\n"
                                               "Bu şartlarda fiyatın değişmesini istiyor musunuz ?")
                                    .arg(stok->UrunAdi(), FiyatMetni(listeFiyati), FiyatMetni(kartFiyati)));
                        if (fiyatCevabi == mrYes || fiyatCevabi == mrYesToAll || kartFiyati == 0)
                            service.AddUpdateFiyat(stok, sfytSatis, bugun, Tools::RoundDecimal(listeFiyati, 4));
                    }
                }
                sifreli << Tools::EncryptData(FAyarlar.Anahtar, barkod);
            } catch (const EAbort &) {
                yarida = true;
                break;
            } catch (const std::exception &e) {
                qWarning().noquote() << "L'Oréal" << barkod << e.what();
                Tools::MessageDialog(QStringLiteral("Uyarı"),
                                     QStringLiteral("[%1] İsimli Loreal ürününde sorun oluştu...").arg(urunAdi));
                yarida = true;
                break;
            }
        }
    }
    if (yarida) {
        BarkodlariYukle();
        return Yarida;
    }
    Kaydet(md5, sifreli);
    BarkodlariYukle();
    return Aktarildi;
}

THookRegistration TLorealUrunListesi::Register(TGrupSecici aGrupSec, std::function<void()> aSatisBildirimi,
                                               std::function<TLorealUrunAyarlari()> aAyarlar)
{
    return TGirisIsleri::RegisterArkaPlan(
        QStringLiteral("LorealListesi"),
        [grupSec = std::move(aGrupSec), satisBildirimi = std::move(aSatisBildirimi),
         ayarlar = std::move(aAyarlar)](TDataConnection &, const TGirisOrtami &, const std::atomic<bool> &aDur) {
            const TLorealUrunAyarlari a = ayarlar();
            const std::optional<QByteArray> cevap = a.Ayarli() ? TLorealUrunListesi(a).Indir() : std::nullopt;
            QCoreApplication *app = QCoreApplication::instance();
            if (aDur || !app)
                return;
            // The questions, the progress and the product work belong to the
            // program's thread and its connection.
            QMetaObject::invokeMethod(
                app,
                [a, cevap, grupSec, satisBildirimi] {
                    try {
                        TLorealUrunListesi liste(a);
                        if (!a.Ayarli()) {
                            liste.BarkodlariYukle();
                            return;
                        }
                        if (SatisBildirimiAcilir(liste.Isle(cevap, grupSec)) && satisBildirimi)
                            satisBildirimi();
                    } catch (const std::exception &e) {
                        Tools::MessageDialog(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
                    }
                },
                Qt::QueuedConnection);
        });
}
