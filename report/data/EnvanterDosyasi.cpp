#include "report/data/EnvanterDosyasi.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSaveFile>

namespace EnvanterDosyasi {

namespace {

QString metin(const QString &aAlan)
{
    QString s = aAlan;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

QString sayi(double aDeger)
{
    return QString::number(aDeger, 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
}

TKarsilastirDto tekListe(const QStringList &aAlan, bool aBirinci)
{
    TKarsilastirDto r;
    r.Barkod = aAlan.at(0);
    r.UrunAdi = aAlan.at(1);
    (aBirinci ? r.Mevcut1 : r.Mevcut2) = Sayi(aAlan.at(2));
    (aBirinci ? r.KarOrani1 : r.KarOrani2) = Sayi(aAlan.at(3));
    (aBirinci ? r.Kdv1 : r.Kdv2) = Sayi(aAlan.at(4));
    (aBirinci ? r.Maliyet1 : r.Maliyet2) = Sayi(aAlan.at(5));
    (aBirinci ? r.MaliyetTutar1 : r.MaliyetTutar2) = Sayi(aAlan.at(6));
    r.IsExistList1 = aBirinci;
    r.IsExistList2 = !aBirinci;
    return r;
}

struct TAyrikListe {
    QList<QStringList> Alanlar;     // of the non-empty lines, in file order
    QHash<QString, int> IlkSatiri;  // barcode → its first line
};

TAyrikListe ayir(const QStringList &aListe)
{
    TAyrikListe l;
    for (const QString &satir : aListe) {
        if (satir.trimmed().isEmpty())
            continue;
        const QStringList a = Alanlar(satir);
        if (!l.IlkSatiri.contains(a.at(0)))
            l.IlkSatiri.insert(a.at(0), int(l.Alanlar.size()));
        l.Alanlar << a;
    }
    return l;
}

} // namespace

QByteArray Yaz(const QList<TEnvanterDosyaSatiri> &aSatirlar)
{
    QString text;
    for (const TEnvanterDosyaSatiri &s : aSatirlar) {
        text += metin(s.Barkod) + u';' + metin(s.UrunAdi) + u';' + sayi(s.Mevcut) + u';' + sayi(s.Kar) + u';'
                + sayi(s.KdvOrani) + u';' + sayi(s.Maliyet) + u';' + sayi(s.MaliyetTutar) + QStringLiteral("\r\n");
    }
    return TextCodec::toWindows1254(text);
}

QStringList Satirlar(const QByteArray &aIcerik)
{
    static const QByteArray kImza("\xEF\xBB\xBF", 3);
    const QString text = aIcerik.startsWith(kImza) ? QString::fromUtf8(aIcerik.mid(3))
                                                   : TextCodec::fromWindows1254(aIcerik);
    QStringList lines = text.split(u'\n');
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList Alanlar(const QString &aSatir)
{
    QStringList fields;
    QString cur;
    bool tirnakta = false;
    bool tirnakliAlan = false;
    for (int i = 0; i < aSatir.size(); ++i) {
        const QChar c = aSatir.at(i);
        if (tirnakta) {
            if (c == u'"') {
                if (i + 1 < aSatir.size() && aSatir.at(i + 1) == u'"') {
                    cur += u'"';
                    ++i;
                } else {
                    tirnakta = false;
                }
            } else {
                cur += c;
            }
        } else if (c == u';') {
            fields << cur;
            cur.clear();
            tirnakliAlan = false;
        } else if (c == u'"' && cur.isEmpty() && !tirnakliAlan) {
            tirnakta = tirnakliAlan = true;
        } else {
            cur += c;
        }
    }
    fields << cur;
    return fields;
}

double Sayi(const QString &aAlan)
{
    QString s = aAlan.trimmed();
    s.replace(u',', u'.');
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : 0.0;
}

QStringList DosyaOku(const QString &aDosya)
{
    QFile f(aDosya);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Dosya okunamadı: %1\r\n%2").arg(aDosya, f.errorString()));
    return Satirlar(f.readAll());
}

void DosyaYaz(const QString &aDosya, const QList<TEnvanterDosyaSatiri> &aSatirlar)
{
    QSaveFile f(aDosya);
    if (!f.open(QIODevice::WriteOnly) || f.write(Yaz(aSatirlar)) < 0 || !f.commit())
        throw Exception(QStringLiteral("Dosya yazılamadı: %1\r\n%2").arg(aDosya, f.errorString()));
}

QList<TKarsilastirDto> Karsilastir(const QStringList &aListe1, const QStringList &aListe2)
{
    const TAyrikListe l1 = ayir(aListe1);
    const TAyrikListe l2 = ayir(aListe2);
    QList<TKarsilastirDto> rows;
    for (const QStringList &a : l1.Alanlar) {
        const auto eslesen = l2.IlkSatiri.constFind(a.at(0));
        if (eslesen == l2.IlkSatiri.cend()) {
            if (a.size() >= 7)
                rows << tekListe(a, true);
            continue;
        }
        const QStringList &b = l2.Alanlar.at(*eslesen);
        if (a.size() < 7 || b.size() < 7)
            continue;
        TKarsilastirDto r = tekListe(a, true);
        r.Mevcut2 = Sayi(b.at(2));
        r.KarOrani2 = Sayi(b.at(3));
        r.Kdv2 = Sayi(b.at(4));
        r.Maliyet2 = Sayi(b.at(5));
        r.MaliyetTutar2 = Sayi(b.at(6));
        r.IsExistList2 = true;
        rows << r;
    }
    for (const QStringList &b : l2.Alanlar) {
        if (l1.IlkSatiri.contains(b.at(0)) || b.size() < 7)
            continue;
        rows << tekListe(b, false);
    }
    return rows;
}

} // namespace EnvanterDosyasi
