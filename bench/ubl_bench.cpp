// The UBL-TR writer from the record to the files written, the schema check
// included (the schema set is parsed once before the runs): a 100-line
// person invoice with a 200 KB template of the user's (goal < 150 ms), the
// same with the built-in template and a logo (< 150 ms), a 150-line purchase
// return (< 300 ms), and the document checks of one invoice (< 20 ms). Each
// figure is the median of 7 runs with the slowest beside it; nothing is
// asserted. The database reads of the services are not in these figures:
// edoc_bench times the same documents from the service call.
//
//   ubl_bench

#include "common/ToolsNumbers.h"
#include "edoc/ubl/UblSablon.h"
#include "edoc/ubl/UblYazici.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

TUblBelge Belge(int satirSayisi, bool iade)
{
    TUblBelge b;
    b.No = QStringLiteral("ABC2026000000001");
    b.Uuid = QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234567890");
    b.Tarih = QDate(2026, 3, 7);
    b.Saat = QTime(9, 5);
    b.TipKodu = iade ? QStringLiteral("IADE") : QStringLiteral("SATIS");
    b.Satici.Kimlikler << TUblKimlik{QStringLiteral("VKN"), QStringLiteral("1234567890")};
    b.Satici.Ad = QStringLiteral("Örnek Eczanesi");
    b.Satici.Adres = {QStringLiteral("Atatürk Cad."), QStringLiteral("Çankaya"), QStringLiteral("Ankara"), {}};
    b.Alici.Kimlikler << TUblKimlik{QStringLiteral("TCKN"), QStringLiteral("10000000146")};
    b.Alici.Kisi = true;
    b.Alici.KisiAdi = QStringLiteral("Ayşe");
    b.Alici.KisiSoyadi = QStringLiteral("Yılmaz");
    if (iade)
        for (int i = 0; i < 3; ++i)
            b.IadeFaturalari << TUblReferans{QStringLiteral("DEP202600000010%1").arg(i), QDate(2026, 2, 1 + i),
                                             QStringLiteral("İADE"), QStringLiteral("İade Edilen Fatura"), {}};
    const double oranlar[] = {1, 10, 20};
    for (int i = 0; i < satirSayisi; ++i) {
        TUblSatir s;
        s.Ad = QStringLiteral("Ürün %1 & <kutu>").arg(i);
        s.Miktar = 1 + i % 4;
        s.BirimFiyat = 10.5 + i;
        s.KdvOrani = oranlar[i % 3];
        s.Not = QStringLiteral("MIK:%1!#").arg(s.Miktar);
        const double brut = s.Miktar * s.BirimFiyat;
        s.Indirimler << TUblIndirim{Tools::RoundDecimal(brut * 0.1, 2), brut, QStringLiteral("İskonto 1")};
        b.Satirlar << s;
    }
    return b;
}

void Olc(const char *ad, double hedefMs, const std::function<void()> &is)
{
    std::vector<double> sureler;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        is();
        sureler.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(sureler.begin(), sureler.end());
    std::printf("%-52s median %8.2f ms   slowest %8.2f ms   goal < %.0f ms\n", ad, sureler[3], sureler.back(), hedefMs);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    UblYazici::SemaHatasi("<a/>"); // the schema set, parsed once per process
    const TUblBelge kisi = Belge(100, false), iade = Belge(150, true);
    QByteArray buyuk = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--";
    while (buyuk.size() < 200 * 1024)
        buyuk += "şablon satırı doldurma metni 0123456789\r\n";
    buyuk += "-->\r\n<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>\r\n";
    const QByteArray logo(40 * 1024, 'L');

    Olc("100-line person invoice, 200 KB template", 150, [&] { UblYazici::Yaz(kisi, dir.path(), buyuk); });
    Olc("100-line person invoice, built-in template + logo", 150, [&] {
        UblYazici::Yaz(kisi, dir.path(), UblSablon::Hazirla({}, UblSablon::TTur::EArsiv, logo, {}));
    });
    Olc("150-line purchase return", 300, [&] {
        UblYazici::Yaz(iade, dir.path(), UblSablon::Hazirla({}, UblSablon::TTur::EFatura, {}, {}));
    });
    const TUblBelge tek = Belge(5, false);
    Olc("checks of one invoice (sums, schema)", 20, [&] {
        if (UblYazici::Kontrol(tek).isEmpty())
            UblYazici::SemaHatasi(UblYazici::Xml(tek, {}));
    });
    return 0;
}
