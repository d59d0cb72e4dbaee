/*
 * Converts one claim of either service into a single TReceteDto and collects the pack codes it
 * could not read. Both typed entry points go through TOzelSigortaTalebi::From to LoadAndParse,
 * which fills the head, then walks the drugs, and lets Sayi and Tarih raise on text they cannot
 * read. Each load clears the results of the previous one, so a caller has to take GetReceteAll and
 * Uyarilar before loading the next claim.
 */
#include "sgk/OzelSigortaParser.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsGS1.h"

#include <QRegularExpression>

double TOzelSigortaParser::Sayi(const QString &aMetin, const QString &aAlan)
{
    const QString t = aMetin.trimmed();
    if (t.isEmpty())
        return 0;
    static const QRegularExpression kBicim(QStringLiteral("^-?\\d+([.,]\\d+)?$"));
    bool ok = kBicim.match(t).hasMatch();
    const double d = ok ? QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok) : 0;
    if (!ok)
        throw Exception(QStringLiteral("%1 sayı olarak okunamadı: \"%2\"").arg(aAlan, t.left(40)));
    return d;
}

QDate TOzelSigortaParser::Tarih(const QString &aMetin, const QString &aAlan)
{
    // Ten characters hold day, month and year, so a time after them is dropped. The pattern checks
    // only digits and places; QDate then rejects days that do not exist, such as 31.02.
    const QString t = aMetin.trimmed().left(10);
    static const QRegularExpression kBicim(QStringLiteral("^(\\d{2})\\D(\\d{2})\\D(\\d{4})$"));
    const QRegularExpressionMatch e = kBicim.match(t);
    const QDate d = e.hasMatch() ? QDate(e.captured(3).toInt(), e.captured(2).toInt(), e.captured(1).toInt()) : QDate();
    if (!d.isValid())
        throw Exception(QStringLiteral("%1 tarih olarak okunamadı: \"%2\" (gg.aa.yyyy bekleniyor)").arg(aAlan, t));
    return d;
}

void TOzelSigortaParser::LoadAndParseReceteList(const PaiIts::clsReturnGetRecipe &aTalep)
{
    LoadAndParse(TOzelSigortaTalebi::From(aTalep));
}

void TOzelSigortaParser::LoadAndParseReceteListMC(const MediClaim::clsReturnGetRecipe &aTalep)
{
    LoadAndParse(TOzelSigortaTalebi::From(aTalep));
}

void TOzelSigortaParser::LoadAndParse(const TOzelSigortaTalebi &aTalep)
{
    // The record is built apart and put in only when the whole claim read.
    FInternalreceteler.clear();
    // Warnings are written straight to the member, so after a raise they may name codes of the
    // failed claim while the record list is empty.
    FUyarilar.clear();
    TReceteDto r;
    r.ReceteAktarimTipi = raktipOzelSigorta;
    r.ReceteTur = rturBeyaz;
    r.ReceteAltTuru = raltturNormal;
    r.Yakinlik = yknKendisi;
    r.HastaTipi = htipCalisan;
    r.IptalIade = aTalep.Iptal;
    r.IslemNo = QString::number(aTalep.IslemNo);
    r.Saymanlik = aTalep.Saymanlik.trimmed();
    r.ReceteTarihi = QDateTime(Tarih(aTalep.ReceteTarihi, QStringLiteral("Reçete tarihi")), QTime(0, 0));
    r.IlacVerTar = QDateTime(Tarih(aTalep.IlacVerTar, QStringLiteral("İlaç veriliş tarihi")), QTime(0, 0));
    // The claim names no doctor: the patient's name is the patient's only.
    const QString ad = Tools::MakeTurkLettersUpperCase(aTalep.HastaAdi.trimmed());
    // The last word is taken as the surname: "A B C" gives "A B" and "C"; a single word stays
    // whole as the first name.
    const qsizetype bosluk = ad.lastIndexOf(QLatin1Char(' '));
    r.HastaAdi = bosluk < 0 ? ad : ad.left(bosluk).trimmed();
    r.HastaSoyadi = bosluk < 0 ? QString() : ad.mid(bosluk + 1);
    r.DrDiplomaNo = aTalep.DrNo.trimmed();
    r.ProtokolNo = aTalep.ProtokolNo.trimmed();
    if (aTalep.Pai) {
        r.TCKimlikNo = aTalep.TCKimlikNo.trimmed() + QStringLiteral("OZELSIGORTA");
        // The patient's name must be copied here before the next two lines overwrite it.
        r.TeslimIsim = r.HastaAdi + QLatin1Char(' ') + r.HastaSoyadi;
        r.HastaAdi = QStringLiteral("OZEL");
        r.HastaSoyadi = QStringLiteral("SIGORTA");
    } else {
        r.TCKimlikNo = aTalep.TCKimlikNo.trimmed();
    }
    for (const TOzelSigortaIlaci &d : aTalep.Ilaclar) {
        if (d.HesapHareketId.trimmed() == QLatin1String("0"))
            continue;
        double fiyat = Sayi(d.GuncelTutar, QStringLiteral("İlaç tutarı"));
        QString barkod = d.Barkod.trimmed();
        QString adi = d.Malzeme.trimmed();
        // A zero or empty amount turns the line into MAJISTRAL, priced by its three parts: 60 + 30
        // + 10 gives 100.
        if (fiyat == 0) {
            barkod = MajistralBarkod;
            adi = QStringLiteral("MAJISTRAL");
            fiyat = Sayi(d.KurumTutari, QStringLiteral("Kurum tutarı")) + Sayi(d.HastaTutari, QStringLiteral("Hasta tutarı"))
                    + Sayi(d.Indirim, QStringLiteral("İndirim"));
        }
        const double miktar = Sayi(d.Miktar, QStringLiteral("Miktar"));
        auto ayni = std::find_if(r.IlacItems.begin(), r.IlacItems.end(),
                                 [&](const TReceteIlacItemDto &i) { return i.Barkod == barkod && i.Adi == adi; });
        if (ayni != r.IlacItems.end()) {
            ayni->Miktar += miktar;
        } else {
            TReceteIlacItemDto i;
            i.Fiyat = fiyat;
            i.Barkod = barkod;
            i.Adi = adi;
            i.Miktar = miktar;
            r.IlacItems.append(i);
        }
        QString kalan = d.Karekod.trimmed();
        // "@X@Y" yields X, then Y: each round drops a leading "@", cuts at the next one and keeps
        // the rest. Empty pieces are passed over.
        while (!kalan.isEmpty()) {
            if (kalan.compare(QLatin1String("ignore"), Qt::CaseInsensitive) == 0)
                break;
            if (kalan.startsWith(QLatin1Char('@')))
                kalan.remove(0, 1);
            const qsizetype son = kalan.indexOf(QLatin1Char('@'));
            QString kod = son < 0 ? kalan : kalan.left(son);
            kalan = son < 0 ? QString() : kalan.mid(son + 1);
            kod.replace(QLatin1Char('|'), QLatin1Char('-'));
            if (kod.isEmpty())
                continue;
            QString b, s, p;
            QDate miad;
            Tools::FetchBarcode(kod, otipHepsi, b, s, p, miad);
            // An unreadable code costs a warning, not the claim; the drug and its quantity are
            // already in the record.
            if (b.isEmpty() || s.isEmpty()) {
                FUyarilar << QStringLiteral("%1 işlem numaralı talepte okunamayan karekod: %2").arg(r.IslemNo, kod.left(60));
                continue;
            }
            TReceteSeriNoItemDto sn;
            sn.Barkod = b;
            sn.SeriNo = s;
            sn.PartiNo = p;
            sn.MiadTarihi = miad.isValid() ? QDateTime(miad, QTime(0, 0)) : QDateTime();
            sn.ITSBildirim = false;
            r.SeriItems.append(sn);
        }
    }
    FInternalreceteler.append(std::move(r));
}
