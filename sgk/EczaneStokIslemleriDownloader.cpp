/*
 * Asks the Medula stock service for the dispensed serials one day at a time and turns each answer
 * into serial records. hedef() builds a new target from the public fields at each call, so
 * address, user name and password must be set before it. DownloadStokIslemleri sends one request
 * and hands the answer to Seriler; DownloadDonem repeats that for each day and gathers both the
 * serials and the refused days.
 */
#include "sgk/EczaneStokIslemleriDownloader.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDates.h"
#include "sgk/EczaneStokIslemleri.h"


namespace {

stokBilgisiSorgulamaDVO istek(const QString &aEOSID, const QString &aRecTarihi)
{
    stokBilgisiSorgulamaDVO d;
    d.receteSonIslemTarihi = aRecTarihi;
    bool ok = false;
    const int kod = aEOSID.trimmed().toInt(&ok);
    // A user name that is not a whole number is sent as pharmacy code 0 and does not stop the
    // request here.
    d.eczaneKodu = ok ? kod : 0;
    return d;
}

} // namespace

TEczaneStokIslemleriDownloader::TEczaneStokIslemleriDownloader()
    : Adres(EczaneStokIslemleri::Adres()), AdAlani(EczaneStokIslemleri::AdAlani())
{
}

QUrl TEczaneStokIslemleriDownloader::VarsayilanAdres(const QString &aGunlukSeri)
{
    const QString s = aGunlukSeri.trimmed();
    return s.isEmpty() ? EczaneStokIslemleri::Adres() : QUrl(s);
}

TSoapHedefi TEczaneStokIslemleriDownloader::hedef() const
{
    TSoapHedefi h;
    h.Adres = Adres;
    h.AdAlani = AdAlani;
    h.ZamanAsimiMs = ZamanAsimiMs;
    h.Guvenilen = Guvenilen;
    TUsernameToken t;
    t.Kullanici = EOSID;
    t.Sifre = EOSPassword;
    t.Kimlik.clear(); // no wsu:Id, no nonce, no time stamp
    t.MustUnderstand = true;
    h.Guvenlik = t;
    h.Ad = TSoapServisAdi{QStringLiteral("Medula stok servisi"), QStringLiteral("Medula stok servisine"),
                          QStringLiteral("Medula stok servisinin")};
    return h;
}

QByteArray TEczaneStokIslemleriDownloader::IstekZarfi(const QString &aRecTarihi) const
{
    const TSoapHedefi h = hedef();
    // h has to live until the call returns, because the security head is passed as a pointer into
    // it.
    return EczaneStokIslemleri::IstekZarfi(h.AdAlani, istek(EOSID, aRecTarihi), &*h.Guvenlik);
}

QString TEczaneStokIslemleriDownloader::GtinBarkodu(qint64 aGtin)
{
    QString b = QString::number(aGtin).rightJustified(14, QLatin1Char('0'));
    // At most one zero goes: 8690000000001 is padded to 08690000000001 and comes back as
    // 8690000000001, while a number that already has 14 digits without a leading zero keeps them
    // all.
    if (b.startsWith(QLatin1Char('0')))
        b.remove(0, 1);
    return b;
}

std::optional<QList<TReceteSeriNoItemDto>> TEczaneStokIslemleriDownloader::Seriler(const stokBilgisiSorgulamaCevapDVO &aCevap)
{
    bool ok = false;
    const int kod = aCevap.sonucKodu.value_or(QString()).trimmed().toInt(&ok);
    // A missing code becomes an empty text, which does not convert, so it counts as refused. Code
    // 0 without a list is a success and gives an empty list.
    if (!ok || kod != 0)
        return std::nullopt;
    QList<TReceteSeriNoItemDto> l;
    if (!aCevap.receteKarekodListesi)
        return l;
    for (const receteKarekodStokDVO &k : *aCevap.receteKarekodListesi) {
        TReceteSeriNoItemDto s;
        s.Barkod = GtinBarkodu(k.gtin);
        s.SeriNo = k.sn.value_or(QString());
        s.PartiNo = k.bn.value_or(QString());
        // A text that does not read is the empty date.
        s.MiadTarihi = QDateTime(Tools::myStrToDate(k.xd.value_or(QString())), QTime(0, 0));
        s.ReceteNo = k.receteNo.value_or(QString());
        s.ITSBildirim = true;
        l.append(s);
    }
    return l;
}

std::optional<QList<TReceteSeriNoItemDto>> TEczaneStokIslemleriDownloader::DownloadStokIslemleri(const QString &aRecTarihi) const
{
    TEczaneStokIslemleriIstemcisi istemci(hedef());
    istemci.Durduruldu = Durduruldu;
    return Seriler(istemci.gunlukStokBilgisiSorgulama(istek(EOSID, aRecTarihi)));
}

TStokSeriSonucu TEczaneStokIslemleriDownloader::DownloadDonem(const QDate &aIlk, const QDate &aSon, IProgress *aProgress) const
{
    TStokSeriSonucu r;
    const int gunSayisi = int(aIlk.daysTo(aSon)) + 1;
    if (aProgress)
        aProgress->SetMax(gunSayisi);
    // Working on a copy lets this const method set its own stop test. The earlier callback is kept
    // inside the new one, so either of them can end the run.
    TEczaneStokIslemleriDownloader d = *this;
    if (aProgress)
        d.Durduruldu = [aProgress, onceki = Durduruldu] { return aProgress->Aborted() || (onceki && onceki()); };
    int i = 0;
    for (QDate gun = aIlk; gun <= aSon; gun = gun.addDays(1), ++i) {
        if (aProgress)
            aProgress->Update(i, QStringLiteral("%1 günün seri bilgileri alınıyor...").arg(gun.toString(u"dd.MM.yyyy")));
        if (d.Durduruldu && d.Durduruldu())
            throw ESoapDurduruldu();
        const auto l = d.DownloadStokIslemleri(gun.toString(u"dd.MM.yyyy"));
        if (l)
            r.Seriler += *l;
        else
            r.AlinamayanGunler.append(gun);
    }
    if (aProgress)
        aProgress->Update(gunSayisi, QString());
    return r;
}
