/*
 * Runs the download jobs that follow a login: service addresses, active substances, price lists,
 * the two reference lists and the daily EK-2D file, applied to the database over the one
 * connection held here. GirisIsleri drives them in order, and a failing job adds its text to
 * Hatalar while the next one still runs. What decides whether a job has work to do lasts between
 * runs: the version reported by the price service, the .md5 files in the download folder and the
 * EK-2D file itself. The price chain has to come before the two reference lists, because an
 * applied chain deletes their digests.
 */
#include "main/ReferansDosyaIndirme.h"

#include "common/ApplicationExceptions.h"
#include "data/ParametreService.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/FiyatDosyasi.h"
#include "stock/FiyatSunucusu.h"
#include "stock/IegmGuncellemeService.h"
#include "stock/StokService.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace {

// The program's own Exception carries a QString, taken as it is; other exceptions offer only
// what(), which is read as UTF-8.
QString hataMetni(const std::exception &e)
{
    if (const auto *k = dynamic_cast<const Exception *>(&e))
        return k->Message();
    return QString::fromUtf8(e.what());
}

// QSaveFile writes to a temporary file and puts it in place at commit, so a short write or a
// failed commit leaves an earlier file of that name untouched.
void kaydet(const QString &aYol, const QByteArray &aIcerik)
{
    QDir().mkpath(QFileInfo(aYol).absolutePath());
    QSaveFile f(aYol);
    if (!f.open(QIODevice::WriteOnly) || f.write(aIcerik) != aIcerik.size() || !f.commit())
        throw Exception(QStringLiteral("Dosya yazılamadı: %1").arg(aYol));
}

// A missing or unreadable file gives the same empty result as an empty one. ListeGuncelle relies
// on this: with no saved digest the comparison fails and the list is applied.
QByteArray oku(const QString &aYol)
{
    QFile f(aYol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The header line is counted too, so the indexes checked run from 0 to 41.
constexpr int kAdresSatirSayisi = 42;

// Lines of nws.txt that hold an id or an account of the private-insurance
// service, not an address.
bool adresSatiri(int aSatir)
{
    return aSatir >= 1 && !(aSatir >= 10 && aSatir <= 13) && !(aSatir >= 17 && aSatir <= 19);
}

} // namespace

// The connection and the server are kept as references and must outlive this object. The day is
// fixed here, so a run that passes midnight still asks for the file of the day it began.
TReferansDosyaIndirme::TReferansDosyaIndirme(kalmora::orm::Connection &aConnection, const TFiyatSunucusu &aSunucu,
                                             QString aProgramKlasoru, QDate aBugun)
    : FConnection(aConnection), FSunucu(aSunucu), FKlasor(std::move(aProgramKlasoru)), FBugun(aBugun)
{
}

QString TReferansDosyaIndirme::FiyatKlasoru() const { return QDir(FKlasor).filePath(QStringLiteral("Fiyat")); }
QString TReferansDosyaIndirme::GelFiyatKlasoru() const { return QDir(FKlasor).filePath(QStringLiteral("GelFiyat")); }
QString TReferansDosyaIndirme::IndirmeKlasoru() const { return QDir(FKlasor).filePath(QStringLiteral("download")); }

TReferansDosyaIndirme::TFiyatZinciri TReferansDosyaIndirme::FiyatZinciri(bool aTumListe,
                                                                        const TFiyatUygulayici &aUygula)
{
    TIegmGuncellemeService iegm(FConnection, FiyatKlasoru(), FKlasor);
    TFiyatZinciri z;
    z.BasVersiyon = iegm.FiyatVersiyon();
    // Declared outside the try, so the version reached so far is still known after an exception.
    int son = z.BasVersiyon;
    bool tumListe = false;
    try {
        // When the full list does not come, the chain goes on from the present version. If that
        // version is 0, the loop below does not start and nothing is applied.
        if ((aTumListe || son <= 0) && iegm.TumListeyiIndir(FSunucu)) {
            const TFiyatDosyasi tumu = FiyatDosyasi::OkuDosya(QDir(FiyatKlasoru()).filePath(QStringLiteral("Tumu.fiy")));
            if (!tumu.Versiyon)
                throw Exception(QStringLiteral("tumu.fiy dosyasında sürüm satırı yok."));
            son = *tumu.Versiyon;
            tumListe = true;
        }
        // One file a step, so a failure leaves the versions reached so far.
        for (int i = 0; son > 0 && i < 1000; ++i) {
            // An unchanged version means no further file came. From version 120 with two new files
            // the calls give 121, 122 and 122 again, the loop ends and 120 to 122 is applied. The
            // bound of 1000 rounds ends the loop in any case.
            const int yeni = iegm.NumaraliDosyalariIndir(FSunucu, son, 1);
            if (yeni == son)
                break;
            son = yeni;
        }
    } catch (const std::exception &e) {
        // The error is kept, not passed on, and the files fetched before it are still applied
        // below. Hata and Uygulandi can therefore both be set.
        z.Hata = hataMetni(e);
    }
    z.SonVersiyon = son;
    if (!tumListe && son == z.BasVersiyon)
        return z;
    const int bas = tumListe ? 0 : z.BasVersiyon;
    // Applying runs outside the try, so its exceptions reach the caller. GirisIsleri then has a
    // result with just Hata filled, both versions 0 and Uygulandi false.
    if (aUygula)
        aUygula(bas, son);
    else
        iegm.IceAktar(bas, son);
    z.Uygulandi = true;
    return z;
}

// Runs aUygula only when the saved digest differs from the server's. Exceptions end up in Hata, so
// the three list jobs built on this need no try of their own.
TReferansDosyaIndirme::TListe TReferansDosyaIndirme::ListeGuncelle(const QString &aAd,
                                                                   const std::function<QStringList()> &aUygula)
{
    // The digest of the list last applied; the list itself is not kept.
    const QString ozetYolu = QDir(IndirmeKlasoru()).filePath(aAd + QStringLiteral(".md5"));
    TListe l;
    try {
        const QString sunucuOzeti = FSunucu.Md5(aAd + QStringLiteral(".txt"));
        if (QString::fromLatin1(oku(ozetYolu)).trimmed().toUpper() == sunucuOzeti)
            return l;
        l.Okunamayan = aUygula();
        l.Uygulandi = true;
        // The digest must be written after aUygula has returned: a failed or stopped load then
        // leaves the old digest and is repeated at the next call. If this write itself fails,
        // Uygulandi stays true beside the error and the list is applied once more next time.
        kaydet(ozetYolu, sunucuOzeti.toLatin1());
    } catch (const std::exception &e) {
        l.Hata = hataMetni(e);
    }
    return l;
}

TReferansDosyaIndirme::TListe TReferansDosyaIndirme::RenkliReceteListesi()
{
    return ListeGuncelle(QStringLiteral("renklireceteliste"), [this] {
        return TIegmGuncellemeService(FConnection, FiyatKlasoru(), FKlasor).RenkliReceteListesiniUygula(FSunucu);
    });
}

TReferansDosyaIndirme::TListe TReferansDosyaIndirme::StokKdvListesi()
{
    return ListeGuncelle(QStringLiteral("stokkdvliste"), [this] {
        return TIegmGuncellemeService(FConnection, FiyatKlasoru(), FKlasor).StokKdvListesiniUygula(FSunucu);
    });
}

// Fields are divided by "|": 0 is the barcode, 2 the active substance, 3 the optional SGK code,
// and field 1 is not used. A throw leaves before Commit, so no line of the list takes effect.
QStringList TReferansDosyaIndirme::EtkenMaddeListesiniUygula(const QByteArray &aIcerik, const TIlerleme &aIlerleme)
{
    // The pair \r\n has to stand first in the pattern; otherwise each such line end would split
    // twice and shift the line numbers in the messages.
    const QStringList satirlar = FiyatDosyasi::Coz(aIcerik).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (satirlar.isEmpty() || !satirlar.first().contains(QLatin1String("BARKOD")))
        throw Exception(QStringLiteral("etkenmadde.txt bir liste değil (BARKOD başlığı yok)."));
    QStringList okunamayan;
    std::unique_ptr<kalmora::orm::Transaction> t = FConnection.BeginTransaction();
    kalmora::orm::ObjectManager m(FConnection);
    TStokService s(m);
    for (int i = 1; i < satirlar.size(); ++i) {
        // The total includes the header, so a text split into 10 lines reports positions 1 to 9 of
        // 10.
        if (aIlerleme && !aIlerleme(satirlar.size(), i))
            throw Exception(QStringLiteral("Etken madde listesinin yüklenmesi durduruldu; bir sonraki girişte yeniden yüklenecek."));
        if (satirlar[i].trimmed().isEmpty())
            continue;
        const QStringList alanlar = satirlar[i].split(QLatin1Char('|'));
        const QString barkod = alanlar.value(0).trimmed();
        const QString etken = alanlar.value(2).trimmed();
        // value() gives an empty string for a missing field, which is why the fields can be read
        // before the count is checked. The line is reported with its number counted from 1 and the
        // load goes on.
        if (alanlar.size() < 3 || barkod.isEmpty() || etken.isEmpty()) {
            okunamayan << QStringLiteral("etkenmadde.txt satır %1: %2").arg(i + 1).arg(satirlar[i]);
            continue;
        }
        try {
            TStok *stok = s.GetByBarkodWithFirst(barkod);
            // A barcode without a product is passed over and is not reported as unreadable.
            if (!stok)
                continue;
            s.SetStokEtkenMadde(stok, etken);
            const QString sgk = alanlar.value(3).trimmed();
            // An empty SGK field keeps the code the product has, and an equal one saves nothing.
            if (!sgk.isEmpty() && stok->SgkKodu() != sgk) {
                stok->SetSgkKodu(sgk);
                s.Save(stok);
            }
        } catch (const std::exception &e) {
            // The whole list goes back: say which card stopped it.
            throw Exception(QStringLiteral("etkenmadde.txt satır %1 (%2): %3").arg(i + 1).arg(barkod, hataMetni(e)));
        }
    }
    t->Commit();
    return okunamayan;
}

TReferansDosyaIndirme::TListe TReferansDosyaIndirme::EtkenMaddeListesi(const TIlerleme &aIlerleme)
{
    return ListeGuncelle(QStringLiteral("etkenmadde"), [&] {
        const std::optional<QByteArray> icerik = FSunucu.DogrulanmisIndir(QStringLiteral("etkenmadde.txt"));
        if (!icerik)
            throw Exception(QStringLiteral("etkenmadde.txt sunucuda bulunamadı."));
        // Stored before it is applied, so EtkenMaddeDosyasiniYukle finds the file even when
        // applying fails or is stopped.
        kaydet(QDir(IndirmeKlasoru()).filePath(QStringLiteral("etkenmadde.txt")), *icerik);
        return EtkenMaddeListesiniUygula(*icerik, aIlerleme);
    });
}

QStringList TReferansDosyaIndirme::EtkenMaddeDosyasiniYukle(const TIlerleme &aIlerleme)
{
    const QString yol = QDir(IndirmeKlasoru()).filePath(QStringLiteral("etkenmadde.txt"));
    // Opened directly, because oku could not tell a missing file from an empty one. This load
    // leaves the saved digest as it is.
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Yüklenecek etken madde dosyası bulunamadı: %1\n"
                                       "Liste, girişte dosya sunucusundan indirildiğinde bu klasöre konur.")
                            .arg(QDir::toNativeSeparators(yol)));
    return EtkenMaddeListesiniUygula(f.readAll(), aIlerleme);
}

// The digest of the active-substance list is not among them, so that list is not loaded again
// because of new prices. A file that is already gone is no error.
void TReferansDosyaIndirme::ListeleriYenile()
{
    for (const char *ad : {"renklireceteliste.md5", "stokkdvliste.md5"})
        QFile::remove(QDir(IndirmeKlasoru()).filePath(QLatin1String(ad)));
}

QString TReferansDosyaIndirme::Ek2dIndir()
{
    const QString ad = FBugun.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("EK-2D.prn");
    const QString yol = QDir(GelFiyatKlasoru()).filePath(ad);
    // The file on disk is the mark that today's download is done, so no request is sent. A file
    // the server does not have gives the same empty result.
    if (QFile::exists(yol))
        return {};
    const std::optional<QByteArray> icerik = FSunucu.Indir(ad);
    if (!icerik)
        return {};
    // An error page can arrive as ordinary content. It has to be caught before kaydet, since a
    // stored page would make later calls of the same day return early.
    for (const char *hataSayfasi : {"404 Not Found", "404 - File or directory not found", "File or directory not found"})
        if (icerik->contains(hataSayfasi))
            throw Exception(QStringLiteral("%1 yerine sunucunun hata sayfası geldi.").arg(ad));
    if (icerik->isEmpty())
        throw Exception(QStringLiteral("%1 boş geldi.").arg(ad));
    kaydet(yol, *icerik);
    return yol;
}

QString TReferansDosyaIndirme::AdresListesiHatasi(const QStringList &aSatirlar)
{
    if (aSatirlar.value(0).trimmed() != QLatin1String("ADRES GUNCELLE"))
        return QStringLiteral("Adres listesinin ilk satırı \"ADRES GUNCELLE\" değil.");
    // Checked before the loop, which reads all 42 lines with at(). More lines than that are
    // accepted.
    if (aSatirlar.size() < kAdresSatirSayisi)
        return QStringLiteral("Adres listesi eksik: %1 satır bekleniyordu, %2 satır geldi.")
            .arg(kAdresSatirSayisi)
            .arg(aSatirlar.size());
    static const QRegularExpression denetim(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    static const QRegularExpression bosluk(QStringLiteral("\\s"));
    for (int i = 1; i < kAdresSatirSayisi; ++i) {
        const QString satir = aSatirlar.at(i).trimmed();
        // This applies to the lines without an address too; those may be empty, whereas an empty
        // address line fails the URL check below.
        if (satir.contains(denetim) || satir.size() > 500)
            return QStringLiteral("Adres listesinin %1. satırı geçersiz.").arg(i);
        if (!adresSatiri(i))
            continue;
        const QUrl adres(satir, QUrl::StrictMode);
        if (satir.contains(bosluk) || !adres.isValid() || adres.scheme() != QLatin1String("https") ||
            adres.host().isEmpty() || !adres.userInfo().isEmpty())
            return QStringLiteral("Adres listesinin %1. satırı bir https adresi değil: %2").arg(i).arg(satir);
    }
    return {};
}

bool TReferansDosyaIndirme::AdresListesi(QString *aHata)
{
    QString hata;
    try {
        const std::optional<QByteArray> icerik = FSunucu.Indir(QStringLiteral("nws.txt"));
        if (!icerik) {
            hata = QStringLiteral("nws.txt sunucuda yok.");
        } else {
            QStringList satirlar = QString::fromUtf8(*icerik).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
            hata = AdresListesiHatasi(satirlar);
            if (hata.isEmpty()) {
                // The check looked at trimmed lines, so the services must get them trimmed as
                // well.
                for (QString &s : satirlar)
                    s = s.trimmed();
                std::unique_ptr<kalmora::orm::Transaction> t = FConnection.BeginTransaction();
                kalmora::orm::ObjectManager m(FConnection);
                TEczaneParametreleriService servis(m);
                servis.ITSAdresGuncelle(satirlar);
                servis.UTSAdresGuncelle(satirlar);
                t->Commit();
            }
        }
    } catch (const std::exception &e) {
        hata = hataMetni(e);
    }
    // Written on success too, where it clears the caller's text.
    if (aHata)
        *aHata = hata;
    return hata.isEmpty();
}

TReferansDosyaIndirme::TGirisSonucu TReferansDosyaIndirme::GirisIsleri(bool aTumListe, const TFiyatUygulayici &aUygula,
                                                                      const TIlerleme &aIlerleme)
{
    TGirisSonucu g;
    QString hata;
    if (!AdresListesi(&hata))
        g.Hatalar << hata;
    g.EtkenMadde = EtkenMaddeListesi(aIlerleme);
    if (!g.EtkenMadde.Hata.isEmpty())
        g.Hatalar << g.EtkenMadde.Hata;
    // FiyatZinciri keeps download errors in its result, but an exception from applying the lists
    // comes out of it and would end the remaining jobs.
    try {
        g.Fiyat = FiyatZinciri(aTumListe, aUygula);
    } catch (const std::exception &e) {
        g.Fiyat.Hata = hataMetni(e);
    }
    if (!g.Fiyat.Hata.isEmpty())
        g.Hatalar << g.Fiyat.Hata;
    // New price lists bring their own view of both lists: fetch them again.
    if (g.Fiyat.Uygulandi)
        ListeleriYenile();
    g.RenkliRecete = RenkliReceteListesi();
    g.StokKdv = StokKdvListesi();
    for (const TListe *l : {&g.RenkliRecete, &g.StokKdv})
        if (!l->Hata.isEmpty())
            g.Hatalar << l->Hata;
    // Ek2dIndir reports its failures by throwing, unlike the list jobs.
    try {
        g.Ek2dDosyasi = Ek2dIndir();
    } catch (const std::exception &e) {
        g.Hatalar << hataMetni(e);
    }
    return g;
}
