/*
 * Turns a page snapshot or a prescription record into plain values for the caller: report rows,
 * usage labels, ids of boxes, cell texts with their colours. The methods are static and change
 * nothing on the page. The equivalent-page methods find their tables through BarkodTablolari and
 * rely on page order, with the tick boxes read by row number. The one thing carried from call to
 * call is the caller's aEskiMetinler, which RaporluGirisSutunu fills when the column is switched
 * on and reads back when it is switched off.
 */
#include "sgk/MedulaYanIslemleri.h"

#include "common/ToolsDates.h"
#include "sgk/IlacSorgu.h"
#include "data/Stok.h"
#include "sgk/SGKTools.h"
#include "stock/StokService.h"

namespace {

// Header words and barcodes are both compared on the text HtmlMetni returns, so the two kinds of
// lookup treat a cell alike.
QString Hucre(const TSayfaGoruntusu &aDoc, int aTablo, int aSatir, int aSutun)
{
    return SGKTools::HtmlMetni(SGKTools::myGetCell(aDoc, aTablo, aSatir, aSutun));
}

// The tables whose header cell in column 1 is "Barkod", in page order.
QList<int> BarkodTablolari(const TSayfaGoruntusu &aDoc)
{
    // The position in this list carries meaning for the callers: 0 is the prescribed list's
    // header, 1 the given list's header, 2 the drug rows. Sorting or filtering it would swap those
    // roles.
    QList<int> r;
    for (int t = 0; t < SGKTools::myGetTableCount(aDoc); ++t)
        if (Hucre(aDoc, t, 0, 1) == QLatin1String("Barkod"))
            r << t;
    return r;
}

// A missing element counts as unticked, so the loops can probe a box id for every row without
// checking first that the row has one.
bool Isaretli(const TSayfaGoruntusu &aDoc, const QString &aId)
{
    const TSayfaOgesi *e = SGKTools::GetElementById(aDoc, aId);
    return e && e->Checked;
}

} // namespace

QString TMedulaYanIslemleri::HastaTipiHarfi(TRecHastaTipi aTip)
{
    switch (aTip) {
    case htipCalisan:
        return QStringLiteral("Ç");
    case htipEmekli:
        return QStringLiteral("E");
    case htipDiger:
        return QStringLiteral("D");
    default:
        return {};
    }
}

// Columns and row values are matched by position only, 19 of each. A column added or moved here
// needs the same change in the row list below, or the designs read a neighbour's value.
TRaporVeriSeti TMedulaYanIslemleri::BilgiFisiVeriSeti(const TReceteDto &aRecete, const QString &aAdi)
{
    TRaporVeriSeti v;
    v.Adi = aAdi;
    const auto alan = [&v](const char *aAlan, QMetaType::Type aTip) {
        v.Alanlar << TRaporVeriAlani{QString::fromLatin1(aAlan), aTip, 0};
    };
    alan("Barkod", QMetaType::QString);
    alan("StokAdi", QMetaType::QString);
    alan("Miktar", QMetaType::Double);
    alan("KullanimMiktar", QMetaType::Double);
    alan("KullanimDozu", QMetaType::Double);
    alan("IlacBitimTarihi", QMetaType::QDateTime);
    alan("IslemNo", QMetaType::QString);
    alan("HastaAdi", QMetaType::QString);
    alan("HastaSoyadi", QMetaType::QString);
    alan("HastaIsmi", QMetaType::QString);
    alan("AlisTarihi", QMetaType::QDateTime);
    alan("RecKatilimElden", QMetaType::Double);
    alan("RecKatilimMaas", QMetaType::Double);
    alan("MuayeneKatilimElden", QMetaType::Double);
    alan("MuayeneKatilimMaas", QMetaType::Double);
    alan("IlacKatPayiToplam", QMetaType::Double);
    alan("FiyatFarkiToplam", QMetaType::Double);
    alan("EczOdenecekTutar", QMetaType::Double);
    alan("HastaTipi", QMetaType::QString);
    const QString tip = HastaTipiHarfi(aRecete.HastaTipi);
    // The prescription's own figures repeat on each drug row, so they must not be summed over
    // rows: three drugs with EczOdenecekTutar 50 would give 150. A prescription without drugs
    // yields the columns and no rows.
    for (const TReceteIlacItemDto &i : aRecete.IlacItems)
        v.Satirlar << QVariantList{i.Barkod,
                                   i.Adi,
                                   i.Miktar,
                                   i.KullanimMiktar,
                                   i.KullanimDozu,
                                   i.IlacBitimTarihi,
                                   aRecete.IslemNo,
                                   aRecete.HastaAdi,
                                   aRecete.HastaSoyadi,
                                   aRecete.HastaIsmi,
                                   aRecete.AlisTarihi,
                                   aRecete.RecKatilimElden,
                                   aRecete.RecKatilimMaas,
                                   aRecete.MuayeneKatilimElden,
                                   aRecete.MuayeneKatilimMaas,
                                   aRecete.IlacKatPayiToplam,
                                   aRecete.FiyatFarkiToplam,
                                   aRecete.EczOdenecekTutar,
                                   tip};
    return v;
}

bool TMedulaYanIslemleri::EsdegerListesiCokUzun(const TSayfaGoruntusu &aDoc)
{
    const QList<int> t = BarkodTablolari(aDoc);
    if (t.size() < 3)
        return false;
    // The list rows sit in the table after each header table.
    const auto fazla = [&](int aTablo) { return SGKTools::myGetRowCount2(aDoc, aTablo) > 99; };
    // The third table holds its rows itself, while the first two are only headers, hence the + 1
    // on those alone. A count of 99 still passes; 100 makes the page too long.
    return fazla(t.at(2)) || fazla(t.at(1) + 1) || fazla(t.at(0) + 1);
}

// Builds one text per drug row, but only the row being edited gets content; the others stay empty
// to keep their place in the list.
QStringList TMedulaYanIslemleri::EsdegerSecimleri(const TSayfaGoruntusu &aDoc)
{
    const QList<int> t = BarkodTablolari(aDoc);
    // A page without the tables and a page that is too long give the same empty list. A caller
    // that must tell them apart asks EsdegerListesiCokUzun.
    if (t.size() < 3 || EsdegerListesiCokUzun(aDoc))
        return {};
    const int yazilan = t.at(0), verilen = t.at(1), satirlar = t.at(2);
    const int yazilanListe = yazilan + 1, verilenListe = verilen + 1;
    QStringList r;
    // One empty entry per row makes the list index equal to the row number in the "f:tbl1:<n>"
    // ids.
    for (int n = 0; n < SGKTools::myGetRowCount2(aDoc, satirlar); ++n)
        r << QString();
    if (r.isEmpty())
        return r;
    // The edited drug is the row with checkbox7 ticked. With several ticked the last one counts,
    // and with none it is row 0.
    int guncel = 0;
    for (int n = 0; n < r.size(); ++n)
        if (Isaretli(aDoc, QStringLiteral("f:tbl1:%1:checkbox7").arg(n)))
            guncel = n;
    // This assigns, so the last ticked given drug replaces an earlier one. It has to run before
    // the prescribed loop, whose appended barcodes it would otherwise wipe out.
    for (int s = 0; s < SGKTools::myGetRowCount2(aDoc, verilenListe); ++s)
        if (Isaretli(aDoc, QStringLiteral("f:tableExHastayaVerilenIlacList:%1:checkbox3").arg(s)))
            r[guncel] = Hucre(aDoc, verilenListe, s, 1);
    // Appending keeps every ticked prescribed drug. With three drug rows, row 1 being edited, A
    // given and B and C prescribed, the result is "", "A~B~C", "". With no given drug ticked the
    // entry starts with "~".
    for (int s = 0; s < SGKTools::myGetRowCount2(aDoc, yazilanListe); ++s)
        if (Isaretli(aDoc, QStringLiteral("f:tableExRecetedeYazilanIlacList:%1:checkbox6").arg(s)))
            r[guncel] += QLatin1Char('~') + Hucre(aDoc, yazilanListe, s, 1);
    return r;
}

TMedulaYanIslemleri::TEsdegerSatiri TMedulaYanIslemleri::EsdegerSatiri(const TSayfaGoruntusu &aDoc,
                                                                       const QStringList &aBarkodlar)
{
    // Both names must occur in the source: the list without its confirming button is not treated
    // as the equivalent page.
    if (!aDoc.Kaynak.contains(QLatin1String("tableExHastayaVerilenIlacList"))
        || !aDoc.Kaynak.contains(QLatin1String("buttonEsdegerSecimTamam")))
        return {};
    const QList<int> t = BarkodTablolari(aDoc);
    // Two header tables are enough here, because the drug rows' table is not read.
    if (t.size() < 2)
        return {};
    const int liste = t.at(1) + 1;
    for (int c = 0; c < SGKTools::myGetRowCount2(aDoc, liste); ++c) {
        const QString barkod = Hucre(aDoc, liste, c, 1).trimmed();
        // The first matching row wins. Only the page's barcode is trimmed, so the entries of
        // aBarkodlar must arrive without surrounding blanks. The row number c serves both the cell
        // lookup and the box id.
        if (!barkod.isEmpty() && aBarkodlar.contains(barkod))
            return {QStringLiteral("f:tableExHastayaVerilenIlacList:%1:checkbox3").arg(c), barkod};
    }
    return {};
}

TMedulaYanIslemleri::TEsdegerOnayi TMedulaYanIslemleri::EsdegerOnayi(const TSayfaGoruntusu &aDoc, const QString &aBarkod)
{
    // Tested before the tables, so that leaving the page ends the wait, while a page that still
    // has the list but not yet a usable table only prolongs it.
    if (!aDoc.Kaynak.contains(QLatin1String("tableExHastayaVerilenIlacList"))
        || !aDoc.Kaynak.contains(QLatin1String("buttonEsdegerSecimTamam")))
        return eBitti;
    const QList<int> t = BarkodTablolari(aDoc);
    // An empty barcode has to wait here; in the loop it would match a ticked row whose barcode
    // cell is blank.
    if (t.size() < 2 || aBarkod.isEmpty())
        return eBekle;
    const int liste = t.at(1) + 1;
    // Barcode and tick must meet on the same row: a tick on another drug's row leaves the answer
    // at eBekle.
    for (int c = 0; c < SGKTools::myGetRowCount2(aDoc, liste); ++c)
        if (Hucre(aDoc, liste, c, 1).trimmed() == aBarkod
            && Isaretli(aDoc, QStringLiteral("f:tableExHastayaVerilenIlacList:%1:checkbox3").arg(c)))
            return eOnayla;
    return eBekle;
}

QList<TMedulaYanIslemleri::THucreDegisikligi>
TMedulaYanIslemleri::RaporluGirisSutunu(const TSayfaGoruntusu &aDoc, bool aAc, QStringList &aEskiMetinler)
{
    const QString liste = QStringLiteral("form1:tableExKisiIlacList:");
    if (!SGKTools::GetElementById(aDoc, liste + QStringLiteral("text8")))
        return {};
    // Cleared only when switching on, so the texts of an earlier page do not shift the positions.
    // Switching off needs them intact.
    if (aAc)
        aEskiMetinler.clear();
    const int tablo = TIlacSorgu::IlacTablosu(aDoc);
    // The row ids include the page's offset while the table rows start at 0: with an offset of 20,
    // row 3 is "form1:tableExKisiIlacList:23:".
    const int ofset = TIlacSorgu::SayfaOfseti(aDoc);
    QList<THucreDegisikligi> r;
    for (int n = 0; tablo >= 0 && n < SGKTools::myGetRowCount(aDoc, tablo); ++n) {
        const QString on = liste + QString::number(ofset + n) + QLatin1Char(':');
        const TSayfaOgesi *hucre = SGKTools::GetElementById(aDoc, on + QStringLiteral("text17"));
        // Rows without the dose cell are skipped in both directions, which keeps the saved texts
        // and the changes in step.
        if (!hucre)
            continue;
        if (aAc) {
            // The cell's markup is kept as it stands, not its plain text, so it can be put back
            // unchanged. Switching on must therefore meet the page with its original cells.
            aEskiMetinler << hucre->InnerHtml;
            const QString rapor = SGKTools::HtmlMetni(SGKTools::GetTextValue(aDoc, on + QStringLiteral("text26")));
            QString metin;
            // A row without a report still gets a change with an empty text, which hides its dose
            // while the column shows dates.
            if (!rapor.isEmpty()) {
                const QDate ver = Tools::myStrToDate(SGKTools::HtmlMetni(SGKTools::GetTextValue(aDoc, on + QStringLiteral("text13"))));
                metin = TIlacSorgu::RaporluReceteGirisTarihi(ver).toString(Tools::ShortDateFormat());
            }
            r << THucreDegisikligi{hucre->Id, metin, QStringLiteral("#800000")};
        } else {
            // The number of changes collected so far is the index of this cell's saved text, since
            // both lists grow by one per cell found. Past the end, value() gives an empty string.
            r << THucreDegisikligi{hucre->Id, aEskiMetinler.value(int(r.size())), QStringLiteral("#000000")};
        }
    }
    return r;
}

QString TMedulaYanIslemleri::RaporluGirisBasligi(bool aAc)
{
    return aAc ? QStringLiteral("Raporlu Reçete Giriş Tarihi") : QStringLiteral("İlaç Kullanımı");
}

QString TMedulaYanIslemleri::RaporluGirisDugmesi(bool aAc)
{
    // aAc is the state after the toggle, so the button offers the opposite step: with the column
    // on it reads "Kapat".
    return aAc ? QStringLiteral("Rap. Reçete Giriş Tarihi Kapat") : QStringLiteral("Rap. Reçete Giriş Tarihi Aç");
}

bool TMedulaYanIslemleri::KontrolEdilecek(const QString &aDugmeBasligi)
{
    // The match is exact; a caption with other wording or extra blanks gives false.
    return aDugmeBasligi == QStringLiteral("Kontrol Edilmedi");
}

QString TMedulaYanIslemleri::RenkliReceteGirisEngeli(const QString &aKullaniciAdi, const QString &aSifre)
{
    if (!aKullaniciAdi.trimmed().isEmpty() && !aSifre.trimmed().isEmpty())
        return {};
    return QStringLiteral("Renkli Reçete Sorgulaması yapabilmek için Eczane Tanımlarında ITS kullanıcı adı ve ITS kullanıcı "
                          "şifresi girilmiş olmalı");
}

QString TMedulaYanIslemleri::PerakendeUrunListesi(const QString &aBarkod)
{
    return aBarkod.trimmed() + QStringLiteral("=1");
}

TTarifEtiketiDto TMedulaYanIslemleri::TarifEtiketi(const TReceteDto &aRecete, TStokService &aStoklar)
{
    TTarifEtiketiDto e;
    e.HastaAdSoyad = aRecete.HastaIsmi;
    e.DoktorAdSoyad = aRecete.DrIsmi;
    for (const TReceteIlacItemDto &i : aRecete.IlacItems) {
        // A blank barcode is never looked up, and u stays null. The label is made all the same,
        // with an empty usage text and both ids 0.
        TStok *u = i.Barkod.trimmed().isEmpty() ? nullptr : aStoklar.GetByBarkodWithFirst(i.Barkod.trimmed());
        TTarifEtiketiIlacDto l;
        l.Selected = true;
        l.UrunAdi = i.Adi;
        l.Aciklama = u ? u->TarifAciklama() : QString();
        // The names differ between the records: KullanimMiktar 3, KullanimDozu 1 and PeriyotGun 1
        // become Tekrar 3, Doz 1 and PeriyotTekrar 1.
        l.Tekrar = i.KullanimMiktar;
        l.Doz = i.KullanimDozu;
        l.PeriyotTekrar = i.PeriyotGun;
        l.Periyot = i.Periyot;
        l.BitisTarih = i.IlacBitimTarihi;
        l.AlisTarih = aRecete.AlisTarihi;
        l.StokId = u ? u->Id() : 0;
        l.VademecumStokId = u ? u->VademecumId() : 0;
        e.IlacList.push_back(l);
    }
    return e;
}
