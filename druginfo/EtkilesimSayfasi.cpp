/*
 * Builds the HTML page that shows the answer of an interaction check. GetEtkilesimHtml starts a
 * TYazici with the head from Bas, walks the six lists of the answer in a fixed order and joins the
 * collected lines; HataHtml puts a failure text under the same head. Texts from the answer pass
 * through Kac and colours through GuvenliRenk before they reach the markup, so a new section must
 * go through TYazici::Oge or call both itself.
 */
#include "druginfo/EtkilesimSayfasi.h"

#include <QRegularExpression>
#include <QStringList>

namespace EtkilesimSayfasi {

namespace {

const QString Fontlar = QStringLiteral("font-family:\"Helvetica Neue\",Helvetica,Arial,sans-serif;");

QString Bas()
{
    // The one arg call fills the three %1 marks with Fontlar, since QString::arg replaces every
    // occurrence of the lowest-numbered mark. The percent signs of width:100% are left alone
    // because no digit follows them.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<style>\n"
               ".Item{width:100%;height:auto;float:left;margin-bottom:20px;}\n"
               ".baslik{font-family:\"Helvetica Neue\",Helvetica,Arial,\"Lucida Grande\",sans-serif;color:#ca401e;margin:0;"
               "width:100%;border-bottom:2px solid;padding-bottom:3px;margin-bottom:3px;border-bottom-color:#eee;font-size:20px;}\n"
               ".altBaslik{width:100%;font-size:13px;margin:0px;%1border-bottom:2px solid;padding-bottom:3px;margin-bottom:3px;"
               "border-bottom-color:#eee;color:#4384bc;}\n"
               ".renk{min-width:25px;min-height:20px;float:left;margin:0;margin-right:5px;padding:0;}\n"
               ".defaultBaslik{width:100%;font-size:12px;margin:0px;%1border-bottom:2px solid;padding-bottom:3px;margin-bottom:3px;"
               "border-bottom-color:#eee;font-weight:700;color:#001433;}\n"
               ".aciklama{margin:0;%1box-sizing:border-box;font-size:12px;padding-bottom:3px;width:100%;}\n"
               "</style>\n</head>\n<body>")
        .arg(Fontlar);
}

QString Kac(const QString &aMetin)
{
    return aMetin.toHtmlEscaped();
}

struct TYazici {
    QStringList Satirlar;
    // A reference, so the list given to GetEtkilesimHtml must outlive the writer.
    const QList<int> &Onemler;

    void Baslik(const QString &aMetin) { Satirlar << QStringLiteral("<p class=\"baslik\">%1</p>").arg(Kac(aMetin)); }
    void Oge(const TRenkJsonDto &aRenk, const QString &aBaslik, const QString *aIkinci, const QString &aAciklama)
    {
        // An empty filter lets everything through. With Onemler {2, 3} an item whose colour id is
        // 5 adds no line, while its section heading, written by Baslik beforehand, stays.
        if (!Onemler.isEmpty() && !Onemler.contains(aRenk.Id))
            return;
        const QString renk = GuvenliRenk(aRenk.RenkCode);
        // One arg call fills both marks in a single pass, so a percent sequence inside a product
        // name is not read as a mark.
        QString s = QStringLiteral("<div class=\"Item\"><p class=\"altBaslik\" style=\"border-bottom-color:%1\">%2</p>")
                        .arg(renk, Kac(aBaslik));
        if (aIkinci)
            s += QStringLiteral("<p class=\"defaultBaslik\" style=\"border-bottom-color:%1\">%2</p>").arg(renk, Kac(*aIkinci));
        s += QStringLiteral("<p class=\"aciklama\">%1</p></div>").arg(Kac(aAciklama));
        Satirlar << s;
    }
};

} // namespace

QString GuvenliRenk(const QString &aRenk)
{
    static const QRegularExpression renk(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    // Blanks around the colour are dropped first: " #FF0000 " gives "#FF0000", while "red" or
    // "#F00" falls back to #eee because six hex digits are required.
    const QString t = aRenk.trimmed();
    return renk.match(t).hasMatch() ? t : QStringLiteral("#eee");
}

QString GetEtkilesimHtml(const TEtkilesimJsonDto &aCevap, const QList<int> &aOnemler)
{
    TYazici y{{Bas()}, aOnemler};
    if (!aCevap.StokUyariList.empty()) {
        y.Baslik(QStringLiteral("Uyarılar"));
        for (const auto &i : aCevap.StokUyariList)
            y.Oge(i.Renk, i.Stok.Urunadi, nullptr, i.Aciklama);
    }
    if (!aCevap.StokEtkilesimiList.empty()) {
        y.Baslik(QStringLiteral("İlaç-İlaç Etkileşimi"));
        for (const auto &i : aCevap.StokEtkilesimiList)
            y.Oge(i.Renk, i.Stok.Urunadi, &i.EtkilenenStok.Urunadi, i.Aciklama);
    }
    if (!aCevap.StokBesinEtkilesimiList.empty()) {
        y.Baslik(QStringLiteral("İlaç-Besin Etkileşimi"));
        for (const auto &i : aCevap.StokBesinEtkilesimiList)
            y.Oge(i.Renk, i.Besin.Adi, &i.Stok.Urunadi, i.Aciklama);
    }
    if (!aCevap.StokIcdEtkilesimiList.empty()) {
        y.Baslik(QStringLiteral("İlaç-ICD10 Etkileşimi"));
        for (const auto &i : aCevap.StokIcdEtkilesimiList)
            y.Oge(i.Renk, i.IcdKod.Adi, &i.Stok.Urunadi, i.Aciklama);
    }
    if (!aCevap.StokHastaKategoriEtkilesimiList.empty()) {
        y.Baslik(QStringLiteral("İlaç-Hasta Kategori Etkileşimi"));
        for (const auto &i : aCevap.StokHastaKategoriEtkilesimiList)
            y.Oge(i.Renk, i.HastaKategori.Adi, &i.Stok.Urunadi, i.Aciklama);
    }
    if (!aCevap.StokSemptomEtkilesimiList.empty()) {
        y.Baslik(QStringLiteral("İlaç-Semptom Etkileşimi"));
        for (const auto &i : aCevap.StokSemptomEtkilesimiList)
            y.Oge(i.Renk, i.Semptom.Adi, &i.Stok.Urunadi, i.Aciklama);
    }
    // This looks at the answer and not at the filter aOnemler.
    if (aCevap.Bos())
        y.Satirlar << QStringLiteral("<p class=\"baslik\" style=\"text-align:center;color:#1a651a\">%1</p>").arg(Kac(BulunamadiMetni));
    y.Satirlar << QStringLiteral("</body>") << QStringLiteral("</html>");
    return y.Satirlar.join(QLatin1Char('\n'));
}

QString HataHtml(const QString &aHata)
{
    // arg binds to the second literal before the + is applied, so the finished head is not scanned
    // for marks again.
    return Bas() + QStringLiteral("\n<p class=\"baslik\">Etkileşim sorgulanamadı</p>\n<p class=\"aciklama\">%1</p>\n</body>\n</html>")
                       .arg(Kac(aHata));
}

} // namespace EtkilesimSayfasi
