#include "stock/FiyatDosyasi.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "common/ToolsNumbers.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <cmath>

namespace {

const QString kVersiyon = QStringLiteral("VERSİYON");
const QString kYazarImi = QStringLiteral("***&&&***");
const QString kTarihBicimi = QStringLiteral("dd/MM/yyyy");

// The fields after the date, in file order; an empty key is a field the
// reader skips.
enum Alan {
    aBarkod, aUrunAdi, aIcBirim, aIcAdedi, aMuadil, aAtcKod, aAtcAciklama, aEsdeger1, aEsdeger2, aIthal, aFirmaKod,
    aFirmaAdi, aUrunGrubu, aReceteTipi, aKdv, aFiyat, aKamuIndirim, aKurumKodu, aIegm, aAlanSayisi
};

// "12.34" as written; a "," as decimal separator is taken too. Empty is 0;
// "nan" and "inf" are not prices.
bool sayiOku(const QString &aMetin, double &aDeger)
{
    if (aMetin.isEmpty()) {
        aDeger = 0;
        return true;
    }
    QString s = aMetin;
    if (!s.contains(QLatin1Char('.')))
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    aDeger = QLocale::c().toDouble(s, &ok);
    return ok && std::isfinite(aDeger);
}

QString tekSatir(QString s)
{
    s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('['), QLatin1Char('(')).replace(QLatin1Char(']'), QLatin1Char(')'));
    return s;
}

QString sol(const QString &v, int w) { return tekSatir(v.trimmed()).leftJustified(w, QLatin1Char(' '), true); }
QString sag(const QString &v, int w) { return tekSatir(v.trimmed()).rightJustified(w, QLatin1Char(' '), true); }
QString sayi(double v) { return QString::number(v, 'f', 2); }
QString alan(const QString &v) { return QLatin1Char('[') + v + QLatin1Char(']'); }

QString uyari(const QString &aMetin)
{
    return QString(11, QLatin1Char(' ')) + alan(aMetin.leftJustified(60, QLatin1Char(' '), true));
}

bool kayitSatiri(const QString &aSatir)
{
    return aSatir.size() >= 12 && aSatir.at(0) == QLatin1Char('[') && aSatir.at(11) == QLatin1Char(']')
        && !aSatir.contains(QLatin1String("Tarih"));
}

// Reads one record line into aKayit; false with aHata set for a line whose
// fields or values cannot be read.
bool satirOku(const QString &aSatir, TFiyatDosyasiKaydi &aKayit, QString &aHata)
{
    aKayit.STarih = QDate::fromString(aSatir.mid(1, 10).trimmed(), kTarihBicimi);
    if (!aKayit.STarih.isValid()) {
        aHata = QStringLiteral("tarih okunamadı");
        return false;
    }
    QStringList alanlar;
    int konum = 12;
    while (alanlar.size() < aAlanSayisi) {
        if (konum >= aSatir.size() || aSatir.at(konum) != QLatin1Char('['))
            break;
        const int son = aSatir.indexOf(QLatin1Char(']'), konum + 1);
        if (son < 0)
            break;
        alanlar << aSatir.mid(konum + 1, son - konum - 1);
        konum = son + 1;
    }
    if (alanlar.size() < aAlanSayisi) {
        aHata = QStringLiteral("eksik alan (%1 / %2)").arg(alanlar.size()).arg(int(aAlanSayisi));
        return false;
    }
    // The barcode field is not trimmed as a whole: its slots are at fixed places.
    for (int i = 0; i < 10; ++i)
        aKayit.Barkodlar[i] = alanlar[aBarkod].mid(14 * i, 13).trimmed();
    const auto metin = [&](Alan a) { return alanlar[a].trimmed(); };
    aKayit.UrunAdi = metin(aUrunAdi);
    aKayit.IcBirim = metin(aIcBirim);
    aKayit.MuadilGrupNo = metin(aMuadil);
    aKayit.AtcKod = metin(aAtcKod);
    aKayit.AtcAciklama = metin(aAtcAciklama);
    aKayit.Ithal = metin(aIthal);
    aKayit.FirmaKod = metin(aFirmaKod);
    aKayit.FirmaAdi = metin(aFirmaAdi);
    aKayit.UrunGrubu = metin(aUrunGrubu);
    aKayit.KurumKodu = metin(aKurumKodu);
    aKayit.Iegm = metin(aIegm) == QLatin1String("1");
    struct TSayiAlani {
        Alan Sutun;
        double *Hedef;
        const char *Ad;
        double Sinir;
    };
    const TSayiAlani sayilar[] = {{aIcAdedi, &aKayit.IcAdedi, "iç adedi", Tools::EnBuyukDisMiktar},
                                  {aKdv, &aKayit.KdvOrani, "KDV oranı", Tools::EnBuyukDisTutar},
                                  {aFiyat, &aKayit.Fiyat, "fiyat", Tools::EnBuyukDisTutar},
                                  {aKamuIndirim, &aKayit.KamuIndirim, "kamu indirimi", Tools::EnBuyukDisTutar}};
    for (const TSayiAlani &a : sayilar) {
        if (!sayiOku(metin(a.Sutun), *a.Hedef)) {
            aHata = QStringLiteral("sayı okunamadı: \"%1\"").arg(metin(a.Sutun));
            return false;
        }
        // A price of 1e200 reads, but no column or sum keeps it.
        aHata = Tools::DisSayiHatasi(*a.Hedef, a.Sinir, QString::fromUtf8(a.Ad), QString());
        if (!aHata.isEmpty())
            return false;
    }
    bool ok = true;
    aKayit.ReceteTipi = metin(aReceteTipi).isEmpty() ? 0 : metin(aReceteTipi).toInt(&ok);
    if (!ok) {
        aHata = QStringLiteral("reçete tipi okunamadı: \"%1\"").arg(metin(aReceteTipi));
        return false;
    }
    return true;
}

} // namespace

bool TFiyatDosyasiKaydi::BeseriIlac() const
{
    return UrunGrubu.contains(QStringLiteral("BEŞERİ İLAÇ"));
}

namespace FiyatDosyasi {

QString Coz(const QByteArray &aIcerik)
{
    if (aIcerik.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(aIcerik.mid(3));
    if (aIcerik.startsWith("\xFF\xFE") || aIcerik.startsWith("\xFE\xFF")) {
        QStringDecoder d(aIcerik.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return d(aIcerik.mid(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString metin = utf8(aIcerik);
    if (!utf8.hasError())
        return metin;
    return TextCodec::fromWindows1254(aIcerik);
}

TFiyatDosyasi Oku(const QByteArray &aIcerik)
{
    TFiyatDosyasi dosya;
    const QString metin = Coz(aIcerik);
    int satirNo = 0;
    int bas = 0;
    const int n = metin.size();
    while (bas < n) {
        int son = bas;
        while (son < n && metin.at(son) != QLatin1Char('\r') && metin.at(son) != QLatin1Char('\n'))
            ++son;
        const QString satir = metin.mid(bas, son - bas);
        ++satirNo;
        if (son < n && metin.at(son) == QLatin1Char('\r') && son + 1 < n && metin.at(son + 1) == QLatin1Char('\n'))
            ++son;
        bas = son + 1;

        if (satir == kYazarImi)
            dosya.YazarDosyasi = true;
        if (satir.contains(kVersiyon)) {
            const int ikiNokta = satir.indexOf(QLatin1Char(':'));
            bool ok = false;
            const int v = ikiNokta < 0 ? 0 : satir.mid(ikiNokta + 1).trimmed().toInt(&ok);
            dosya.Versiyon = ok ? v : 0;
        }
        if (!kayitSatiri(satir))
            continue;
        TFiyatDosyasiKaydi kayit;
        QString hata;
        if (satirOku(satir, kayit, hata))
            dosya.Kayitlar << kayit;
        else
            dosya.Hatalar << QStringLiteral("Satır %1: %2").arg(satirNo).arg(hata);
    }
    return dosya;
}

TFiyatDosyasi OkuDosya(const QString &aDosyaAdi)
{
    QFile f(aDosyaAdi);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Fiyat dosyası okunamadı: %1").arg(aDosyaAdi));
    return Oku(f.readAll());
}

QString Baslik(const QDate &aBugun)
{
    const QString cizgi(72, QLatin1Char('-'));
    QStringList s{kYazarImi,
                  QStringLiteral("FIRMA ADI            : Norvik"),
                  QStringLiteral("FIYAT LİSTESİ TARIHI : ") + aBugun.toString(kTarihBicimi),
                  QStringLiteral("VERSİYON             : 178"),
                  cizgi,
                  uyari(QStringLiteral("  BU FIYATLAR NORVIK LTD STI TARAFINDAN")),
                  uyari(QStringLiteral("WWW.TITCK.GOV.TR deki FIYAT LISTELERINDEN HAZIRLANMISTIR.")),
                  uyari(QStringLiteral("  LISTELER GOZDEN GECIRILMIS VE KONTROL EDILMIS OLMASINA    ")),
                  uyari(QStringLiteral("RAGMEN OLUSABILECEK HATALARDAN VEYA ORJINAL LISTEDEKI HATA- ")),
                  uyari(QStringLiteral("LARDAN NORVIK SORUMLU TUTULAMAZ.BU LISTELERI ALANLAR ")),
                  uyari(QStringLiteral("BU SARTI PESINEN KABUL ETMIS SAYILIR. PROGRAMA AKTARIRKEN   ")),
                  uyari(QStringLiteral("        PROGRAM FIYAT UYARILARINI DIKKATE ALINIZ.           ")),
                  cizgi};
    return s.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString KayitSatiri(const TFiyatDosyasiKaydi &k)
{
    QStringList barkodlar;
    for (const QString &b : k.Barkodlar)
        barkodlar << sag(b, 13);
    QString s;
    s.reserve(700);
    s += alan(sol(k.STarih.toString(kTarihBicimi), 10));
    s += alan(barkodlar.join(QLatin1Char(',')));
    s += alan(sol(k.UrunAdi, 250));
    s += alan(sol(k.IcBirim, 20));
    s += alan(sag(sayi(k.IcAdedi), 10));
    s += alan(sol(k.MuadilGrupNo, 10));
    s += alan(sol(k.AtcKod.trimmed().isEmpty() ? QStringLiteral("-") : k.AtcKod, 10));
    s += alan(sol(k.AtcAciklama.trimmed().isEmpty() ? QStringLiteral("-") : k.AtcAciklama, 100));
    s += alan(sol(QStringLiteral("ESDEGER"), 10));
    s += alan(sol(QStringLiteral("ESDEGER"), 10));
    s += alan(sol(k.Ithal, 10));
    s += alan(sol(k.FirmaKod, 20));
    s += alan(sol(k.FirmaAdi, 60));
    s += alan(sol(k.UrunGrubu, 20));
    s += alan(QString::number(k.ReceteTipi));
    s += alan(sag(sayi(k.KdvOrani), 5));
    s += alan(sag(sayi(k.Fiyat), 20));
    s += alan(sag(sayi(k.KamuIndirim), 20));
    s += alan(sol(k.KurumKodu, 10));
    s += alan(k.Iegm ? QStringLiteral("1") : QStringLiteral("0"));
    return s;
}

QByteArray Yaz(const QList<TFiyatDosyasiKaydi> &aKayitlar, const QDate &aBugun)
{
    QString metin = Baslik(aBugun);
    metin.reserve(metin.size() + aKayitlar.size() * 720);
    for (const TFiyatDosyasiKaydi &k : aKayitlar) {
        metin += KayitSatiri(k);
        metin += QStringLiteral("\r\n");
    }
    return TextCodec::toWindows1254(metin);
}

} // namespace FiyatDosyasi
