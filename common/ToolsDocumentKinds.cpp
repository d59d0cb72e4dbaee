/*
 * Maps document kinds and report states to the direction, price kind, account movement, serial
 * state and texts that go with them. The mappings are plain switches without state, and most
 * answer an inapplicable kind with a "Hepsi" value, while a missing direction raises where one is
 * required. A report state is split over two functions, one giving the document kind and one the
 * serial state. The POS day count is the exception: it depends on a parameter provider registered
 * beforehand.
 */
#include "common/ToolsDocumentKinds.h"

#include "common/ApplicationExceptions.h"
#include "common/IEczaneParametreProvider.h"

namespace Tools {

namespace {

const QString HareketTipiHepsiOlamaz = QStringLiteral("Hareket Tipi Hepsi Olamaz!");

// Kinds whose serial state follows the direction of the movement.
TSeriMiadDurumTipi seriDurumuYoneGore(TStokHareketTipi aHareketTipi)
{
    // There is no default branch, so shrtHepsi and any value outside the enumeration both reach
    // the throw below.
    switch (aHareketTipi) {
    case shrtGiris:
        return smdtStokta;
    case shrtCikis:
        return smdtCikmis;
    case shrtHepsi:
        break;
    }
    throw Exception(HareketTipiHepsiOlamaz);
}

} // namespace

// The direction comes from the kind alone. sftTakas, sftSayim and sftHizliStokGirisi give
// shrtGiris here, although StokFisTipiToSeriMiadDurumTipi lets the same kinds go either way.
TStokHareketTipi StokFisTipiToStokHareketTipi(TStokFisTipi aFisTipi)
{
    switch (aFisTipi) {
    case sftAlisFaturasi:
    case sftSatisIade:
    case sftTakas:
    case sftSayim:
    case sftHizliStokGirisi:
        return shrtGiris;
    case sftPerakendeSatis:
    case sftReceteliSatis:
    case sftAlisIadeFaturasi:
    case sftZayiat:
    case sftBorcIlac:
        return shrtCikis;
    case sftHepsi:
    case sftStokGiris:
    case sftDevir:
        break;
    }
    throw Exception(QStringLiteral("Hareket Tipi Tanımlanmamış! [") + EnumCaption(aFisTipi) + QStringLiteral("]"));
}

// Returns are grouped by the way the goods move: a sale return goes with purchases and a purchase
// return with sales. sftTakas and sftBorcIlac are among the kinds that fall to the default.
TStokFiyatTipi StokFisTipiToStokFiyatTipi(TStokFisTipi aFisTipi)
{
    switch (aFisTipi) {
    case sftAlisFaturasi:
    case sftSatisIade:
        return sfytAlis;
    case sftPerakendeSatis:
    case sftReceteliSatis:
    case sftAlisIadeFaturasi:
    case sftZayiat:
    case sftSayim:
    case sftHizliStokGirisi:
        return sfytSatis;
    default:
        return sfytHepsi;
    }
}

// Incoming kinds listed here credit the account and outgoing ones debit it. Exchanges, counts,
// quick entries and sftBorcIlac take the default, so they give ckbHepsi.
TCKBTipi StokFisTipiToCKBTipi(TStokFisTipi aFisTipi)
{
    switch (aFisTipi) {
    case sftAlisFaturasi:
    case sftSatisIade:
        return ckbAlacakDekontu;
    case sftPerakendeSatis:
    case sftReceteliSatis:
    case sftAlisIadeFaturasi:
    case sftZayiat:
        return ckbBorcDekontu;
    default:
        return ckbHepsi;
    }
}

TSeriMiadDurumTipi StokFisTipiToSeriMiadDurumTipi(TStokFisTipi aFisTipi, TStokHareketTipi aHareketTipi)
{
    // aHareketTipi is ignored for the kinds with a fixed direction, so sftAlisFaturasi with
    // shrtCikis is still smdtStokta.
    switch (aFisTipi) {
    case sftAlisFaturasi:
    case sftSatisIade:
        return smdtStokta;
    case sftPerakendeSatis:
    case sftReceteliSatis:
    case sftAlisIadeFaturasi:
    case sftZayiat:
    case sftBorcIlac:
        return smdtCikmis;
    case sftStokGiris:
        // This kind tolerates a missing direction, so shrtHepsi is answered before the helper that
        // would raise for it. The three kinds below do not: sftSayim with shrtCikis gives
        // smdtCikmis, with shrtHepsi an exception.
        return aHareketTipi == shrtHepsi ? smdtHepsi : seriDurumuYoneGore(aHareketTipi);
    case sftTakas:
    case sftSayim:
    case sftHizliStokGirisi:
        return seriDurumuYoneGore(aHareketTipi);
    default:
        return smdtHepsi;
    }
}

TCKBTipi ResmiFaturaFisTipiToCKBTipi(TResmiFaturaTipi aFisTipi)
{
    return aFisTipi == rftipSahis || aFisTipi == rftipKurum ? ckbBorcDekontu : ckbHepsi;
}

TCKBHareketTipi CKBFisTipiToCKBHareketTipi(TCKBTipi aFisTipi)
{
    // A cancellation takes the side opposite to what it cancels: a card collection is a credit, so
    // its cancellation stands among the debits, and a cancelled card payment among the credits.
    switch (aFisTipi) {
    case ckbBorcDekontu:
    case ckbNakitOdeme:
    case ckbCekleOdeme:
    case ckbSenetleOdeme:
    case ckbKrediKartiylaOdeme:
    case ckbKrediKartiylaTahsilatIptal:
        return ckbhBorc;
    case ckbAlacakDekontu:
    case ckbNakitTahsilat:
    case ckbCekleTahsilat:
    case ckbSenetleTahsilat:
    case ckbKrediKartiylaTahsilat:
    case ckbKrediKartiylaOdemeIptal:
        return ckbhAlacak;
    default:
        return ckbhHepsi;
    }
}

TSeriMiadDurumTipi RaporSeriSonDurumTipiToSeriMiadDurumTipi(TStokRaporSeriSonDurumTipi aDurum)
{
    switch (aDurum) {
    case ssdtHepsi:
        return smdtHepsi;
    case ssdtIrsaliyeGiris:
    case ssdtTakasGiris:
    case ssdtHizliStokGiris:
    case ssdtSatisIadeGiris:
    case ssdtEldekiler:
        return smdtStokta;
    case ssdtPerakendeCikis:
    case ssdtReceteCikis:
    case ssdtTakasCikis:
    case ssdtHizliStokCikis:
    case ssdtAlisIadeCikis:
    case ssdtMiadDolanCikis:
    case ssdtBorcIlacCikis:
    case ssdtCikanlar:
        return smdtCikmis;
    }
    // Reached when aDurum holds a value outside the listed states; it then filters nothing, like
    // ssdtHepsi.
    return smdtHepsi;
}

TStokFisTipi RaporSeriSonDurumTipiToStokFisTipi(TStokRaporSeriSonDurumTipi aDurum)
{
    // Entry and exit of an exchange or a quick entry give the same kind, so the direction is lost
    // here and has to come from RaporSeriSonDurumTipiToSeriMiadDurumTipi: ssdtTakasCikis is
    // sftTakas with smdtCikmis. ssdtEldekiler and ssdtCikanlar span several kinds and give
    // sftHepsi.
    switch (aDurum) {
    case ssdtIrsaliyeGiris:
        return sftAlisFaturasi;
    case ssdtTakasGiris:
    case ssdtTakasCikis:
        return sftTakas;
    case ssdtHizliStokGiris:
    case ssdtHizliStokCikis:
        return sftHizliStokGirisi;
    case ssdtSatisIadeGiris:
        return sftSatisIade;
    case ssdtPerakendeCikis:
        return sftPerakendeSatis;
    case ssdtReceteCikis:
        return sftReceteliSatis;
    case ssdtAlisIadeCikis:
        return sftAlisIadeFaturasi;
    case ssdtMiadDolanCikis:
        return sftZayiat;
    case ssdtBorcIlacCikis:
        return sftBorcIlac;
    default:
        return sftHepsi;
    }
}

TStokFisTipi EldekiSonDurumTipiToStokFisTipi(TStokEldekiSonDurumTipi aDurum)
{
    switch (aDurum) {
    case sedtITSIrsaliyeGiris:
        return sftAlisFaturasi;
    case sedtITSTakasGiris:
        return sftTakas;
    case sedtITSHizliStokGiris:
        return sftHizliStokGirisi;
    case sedtITSSatisIadeGiris:
        return sftSatisIade;
    default:
        return sftHepsi;
    }
}

QString FisIslemIzah(TStokFisTipi aFisTipi, const QString &aAciklama)
{
    // "12" becomes "Fat.No: 12" for sftAlisFaturasi, but stays "12" for a kind without a label,
    // such as sftZayiat.
    switch (aFisTipi) {
    case sftAlisFaturasi:
        return QStringLiteral("Fat.No: ") + aAciklama;
    case sftPerakendeSatis:
        return QStringLiteral("Per.No: ") + aAciklama;
    case sftReceteliSatis:
        return QStringLiteral("İşl.No: ") + aAciklama;
    case sftSatisIade:
        return QStringLiteral("Sat.İade No: ") + aAciklama;
    case sftTakas:
        return QStringLiteral("Tak.No: ") + aAciklama;
    case sftBorcIlac:
        return QStringLiteral("Bor.İl.No: ") + aAciklama;
    default:
        return aAciklama;
    }
}

QString FisTipIzah(TStokFisTipi aFisTipi, TStokHareketTipi aHareketTipi)
{
    // Both directions share one kind, so its caption alone could not show that the stock went out.
    if (aFisTipi == sftHizliStokGirisi && aHareketTipi == shrtCikis)
        return QStringLiteral("Hızlı Stok Çıkışı");
    return EnumCaption(aFisTipi);
}

bool isSgkKurum(const QString &aGlnNo)
{
    // An exact text match: surrounding blanks or a prefix make it false.
    return aGlnNo == QLatin1String("8680001001002");
}

bool DenemeRecetesi(const QString &aTCNO)
{
    return aTCNO == QLatin1String("11111111111") || aTCNO == QLatin1String("22222222222")
        || aTCNO == QLatin1String("55555555555");
}

TMCKurumBilgisi OzelSigortaKurumTipi(const QString &aSaymanlikKodu)
{
    // The insurer codes are the code table of TMCKurumBilgisi; its first
    // entry ("Hepsi") is not an insurer.
    const QStringList &codes = MCKurumBilgisiKodlari();
    // The position in the code list is cast straight to the enumeration, so the list and
    // TMCKurumBilgisi must keep the same order. Inserting an entry in one of them alone would
    // return the wrong insurer. If a code occurs twice, the first position wins.
    for (int i = mckMapfreSigorta; i < codes.size(); ++i)
        if (codes.at(i) == aSaymanlikKodu)
            return static_cast<TMCKurumBilgisi>(i);
    return mckHepsi;
}

TOzelSigortaTipi OzelSigortaTipi(const QString &aSaymanlikKodu)
{
    // Rests on the lookup above, so a code added to that table turns to ostMediClaim without a
    // change here.
    return OzelSigortaKurumTipi(aSaymanlikKodu) != mckHepsi ? ostMediClaim : ostECP;
}

int PosHesabaGecmeGunSayisi(int aKKPos)
{
    // The range is tested before the provider is fetched, so 0 or 6 returns 0 even when no
    // provider is registered, while 1 to 5 raises in that case.
    if (aKKPos < 1 || aKKPos > 5)
        return 0;
    const IEczaneParametreProvider *provider = IEczaneParametreProvider::Current();
    if (!provider)
        throw Exception(QStringLiteral("Eczane parametreleri yüklenmemiş! POS hesaba geçme gün sayısı okunamadı."));
    return provider->BankaGunSayisi(aKKPos);
}

} // namespace Tools
