/*
 * Lists the serial movements still to be notified and sends them to ITS in bulk. Liste turns each
 * query row into a pack with its document's GLN, operation number and description; Bildir sorts
 * such packs into the sections of one fixed table and groups them by document and direction. Each
 * group is sent as one request, whose answers come back in the request object itself. Accepted
 * packs are collected and marked in batches, while the others become report lines. The table's
 * order is the order of sending, and the movement direction travels between the two steps as a
 * number in the text field SonDurum.
 */
#include "tracking/ItsTopluBildirim.h"

#include "common/Interaction.h"
#include "common/ToolsDocumentKinds.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/SeriMiadHareketService.h"
#include "stock/TakipIstemcileri.h"

#include <QHash>
#include <QSqlQuery>
#include <map>
#include <memory>

namespace ItsTopluBildirim {

namespace {

// Retail sales and their returns go without a counterparty GLN.
const QString GlnYok = QStringLiteral("0000000000000");

enum class TIslem { Alis, SatisIptal, Satis, DevirSatis, AlisIade, Deaktivasyon };

// Keeps the ITS operation beside the public part of a section, so that callers who see TBolum do
// not see which operation is used.
struct TBolumIslemi {
    TBolum Bolum;
    TIslem Islem;
};

// The position in this table is the section's key in Bildir, and so its place in the run. Each
// pair of document type and direction occurs once, which lets the search there stop at the first
// match. Swaps have two rows, one per direction; quick entries have only the incoming one, so a
// pack going out on a quick entry belongs to no section and is not sent.
const std::vector<TBolumIslemi> &bolumIslemleri()
{
    static const std::vector<TBolumIslemi> b = {
        {{sftAlisFaturasi, shrtGiris, QStringLiteral("Alış Faturaları ITS'ye Bildiriliyor"),
          QStringLiteral("İRSALİYE BİLGİLERİ")},
         TIslem::Alis},
        {{sftTakas, shrtGiris, QStringLiteral("Takas Bilgileri ITS'ye Bildiriliyor"), QStringLiteral("TAKAS BİLGİLERİ(GİRİŞ)")},
         TIslem::Alis},
        {{sftSatisIade, shrtGiris, QStringLiteral("Satış İade Faturaları ITS'ye Bildiriliyor"),
          QStringLiteral("SATIŞ İADE BİLGİLERİ")},
         TIslem::SatisIptal},
        {{sftPerakendeSatis, shrtCikis, QStringLiteral("Perkande Faturaları ITS'ye Bildiriliyor"),
          QStringLiteral("PERAKENDE BİLGİLERİ")},
         TIslem::Satis},
        {{sftReceteliSatis, shrtCikis, QStringLiteral("Reçete Çıkışları ITS'ye Bildiriliyor"), QStringLiteral("REÇETE BİLGİLERİ")},
         TIslem::Satis},
        {{sftTakas, shrtCikis, QStringLiteral("Takas Bilgileri ITS'ye Bildiriliyor"), QStringLiteral("TAKAS BİLGİLERİ(ÇIKIŞ)")},
         TIslem::DevirSatis},
        {{sftAlisIadeFaturasi, shrtCikis, QString(), QStringLiteral("ALIŞ İADE GİRİŞİ BİLGİLERİ")}, TIslem::AlisIade},
        {{sftZayiat, shrtCikis, QStringLiteral("Miadı Dolan ve Zaiyat Bilgileri ITS'ye Bildiriliyor"),
          QStringLiteral("MİAD DOLANLAR VE ZAYİAT BİLGİLERİ")},
         TIslem::Deaktivasyon},
        {{sftHizliStokGirisi, shrtGiris, QStringLiteral("Hızlı Stok İşlemleri ITS'ye Bildiriliyor"),
          QStringLiteral("HIZLI STOK GİRİŞİ BİLGİLERİ")},
         TIslem::Alis},
    };
    return b;
}

// The call returns nothing: the answers are read from aDto afterwards. An operation added to
// TIslem needs a case here, because without one the switch does nothing and Bildir would report
// the packs as unanswered.
void gonder(IItsIslemleriService &aIts, TIslem aIslem, TITSIslemleriDto &aDto)
{
    switch (aIslem) {
    case TIslem::Alis:
        aIts.Alis_ITSOnay(aDto);
        break;
    case TIslem::SatisIptal:
        aIts.SatisIptal_ITSOnay(aDto);
        break;
    case TIslem::Satis:
        aIts.Satis_ITSOnay(aDto);
        break;
    case TIslem::DevirSatis:
        aIts.DevirSatis_ITSOnay(aDto);
        break;
    case TIslem::AlisIade:
        aIts.AlisIade_ITSOnay(aDto);
        break;
    case TIslem::Deaktivasyon:
        aIts.Deaktivasyon_ITSOnay(aDto, QStringLiteral("40"));
        break;
    }
}

// Joins the parts with single spaces, leaving out empty and blank ones: "A", " " and "B " give "A
// B". Fields that are NULL in the query therefore leave no gap.
QString birlestir(const QStringList &aParcalar)
{
    QStringList dolu;
    for (const QString &p : aParcalar)
        if (!p.trimmed().isEmpty())
            dolu << p.trimmed();
    return dolu.join(u' ');
}

} // namespace

const std::vector<TBolum> &Bolumler()
{
    // Copied once, on the first call, in the order of the table; the returned reference stays
    // valid while the program runs.
    static const std::vector<TBolum> b = [] {
        std::vector<TBolum> v;
        for (const TBolumIslemi &i : bolumIslemleri())
            v.push_back(i.Bolum);
        return v;
    }();
    return b;
}

// The prescription test comes before the document type, so for a prescription the type plays no
// part. For other documents aIslemNo is left as the caller passed it.
void BelgeGlnVeIslemNo(TStokFisTipi aFisTipi, bool aRecete, const QVariant &aKurumGln, const QString &aReceteIslemNo,
                       const QString &aCariGln, QString &aGlnNo, QString &aIslemNo)
{
    if (aRecete) {
        // Only a NULL GLN counts as "no institution"; an empty text that is not NULL is sent as it
        // is, with the operation number.
        const bool kurum = !aKurumGln.isNull();
        aGlnNo = kurum ? aKurumGln.toString() : GlnYok;
        aIslemNo = kurum ? aReceteIslemNo : QString();
        return;
    }
    switch (aFisTipi) {
    case sftAlisFaturasi:
    case sftAlisIadeFaturasi:
    case sftTakas:
    case sftHizliStokGirisi:
        aGlnNo = aCariGln;
        break;
    case sftPerakendeSatis:
    case sftSatisIade:
        aGlnNo = GlnYok;
        break;
    // Write-offs end here, for example, and keep the GLN the caller's variable already had.
    default:
        break;
    }
}

// Columns 0 to 8 are read by position, so a query that uses this must keep their order. The two
// movement columns can stand further on: Liste passes 10 because its column 9 is the line's date.
TStokSeriBilgileriDto SeriHareketi(const QSqlQuery &aSorgu, int aHareketSutunu)
{
    TStokSeriBilgileriDto d;
    d.Id = aSorgu.value(0).toInt();
    d.StokFisId = aSorgu.value(1).toInt();
    d.StokHarId = aSorgu.value(2).toInt();
    d.StokId = aSorgu.value(3).toInt();
    d.Barkod = aSorgu.value(4).toString();
    d.UrunAdi = aSorgu.value(5).toString();
    d.SeriNo = aSorgu.value(6).toString();
    d.PartiNo = aSorgu.value(7).toString();
    d.MiadTarihi = aSorgu.value(8).toDateTime();
    d.SonIslemyeri = TStokFisTipi(aSorgu.value(aHareketSutunu).toInt());
    d.SonIslemyeriStr = EnumCaption(d.SonIslemyeri);
    // The direction is kept as the text of its number; Bildir turns it back with toInt to find the
    // section.
    d.SonDurum = QString::number(aSorgu.value(aHareketSutunu + 1).toInt());
    return d;
}

std::vector<TStokSeriBilgileriDto> Liste(kalmora::orm::ObjectManager &aManager, int aTur, const QDate &aBas,
                                         const QDate &aBit, bool aOzelRecete)
{
    QVariantList params;
    // The loop below reads these columns by number, 0 to 26, so a new column belongs at the end or
    // the numbers must move with it. The left joins keep a movement whose document has no
    // prescription, account, patient, doctor or institution.
    QString sql = QStringLiteral(
        "SELECT h.ID, sh.STOK_FIS_ID, sh.ID, sh.STOK_ID, sm.BARKOD, s.URUN_ADI, sm.SERI_NO, sm.PARTI_NO, "
        "sm.MIAD_TARIHI, sh.ISLEM_TARIHI, h.HAREKET_FIS_TIPI, h.HAREKET_TIPI, f.FIS_TIPI, f.NO, "
        "r.STOK_FIS_ID IS NOT NULL, r.ISLEM_NO, k.GLNNO, hr.ADI, hr.SOYADI, c.GLN_NO, c.HESAP_UNVANI, "
        "hf.ADI, hf.SOYADI, hf.TC_KIMLIK_NO, d.ADI, d.SOYADI, kf.ADI "
        "FROM SERI_MIAD_HAREKET h JOIN SERI_MIAD sm ON sm.ID = h.SERI_MIAD_ID "
        "JOIN STOK_HAREKET sh ON sh.ID = h.STOK_HAREKET_ID JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID "
        "LEFT JOIN STOK s ON s.ID = sh.STOK_ID "
        "LEFT JOIN RECETE r ON r.STOK_FIS_ID = f.ID LEFT JOIN KURUM k ON k.CARI_ID = r.KURUM_CARI_ID "
        "LEFT JOIN HASTA hr ON hr.CARI_ID = r.HASTA_CARI_ID "
        "LEFT JOIN CARI c ON c.CARI_ID = f.CARI_ID LEFT JOIN HASTA hf ON hf.CARI_ID = f.CARI_ID "
        "LEFT JOIN DOKTOR d ON d.CARI_ID = f.CARI_ID LEFT JOIN KURUM kf ON kf.CARI_ID = f.CARI_ID WHERE ");
    // The condition adds its own values to params. Placeholders are bound in order, so the
    // prescription kind below must be added to both the text and the list after this.
    sql += TSeriMiadHareketService::BildirilmeyenlerKosulu(aTur, aBas.isValid() ? QDateTime(aBas, QTime(0, 0)) : QDateTime(),
                                                            QDateTime(aBit, QTime(0, 0)), params);
    if (aOzelRecete) {
        // Documents without a prescription have NULL here, so this comparison drops them too.
        sql += QStringLiteral(" AND r.RECETE_TURU = ?");
        params << int(rturOzel);
    }
    // The movement id as last key gives a fixed order within a document, which Bildir keeps inside
    // each request.
    sql += QStringLiteral(" ORDER BY h.HAREKET_FIS_TIPI, h.HAREKET_TIPI, sh.STOK_FIS_ID, h.ID");
    QSqlQuery q = aManager.GetConnection().Select(sql, params);
    std::vector<TStokSeriBilgileriDto> satirlar;
    while (q.next()) {
        TStokSeriBilgileriDto d = SeriHareketi(q, 10);
        d.IslemTarihi = QDateTime(q.value(9).toDateTime().date(), QTime(0, 0));
        const auto fisTipi = TStokFisTipi(q.value(12).toInt());
        const bool recete = q.value(14).toBool();
        const QString etiket = Tools::FisIslemIzah(fisTipi, QString()).trimmed();
        // The document's short description and its counterparty, as the
        // document windows show them.
        BelgeGlnVeIslemNo(fisTipi, recete, q.value(16), q.value(15).toString(), q.value(19).toString(), d.GlnNo, d.IslemNo);
        // A prescription is described by its operation number and patient; the other documents by
        // their number and the counterparty found below.
        if (recete) {
            d.Aciklama = birlestir({etiket, q.value(15).toString(), q.value(17).toString(), q.value(18).toString()});
        } else {
            QString unvan;
            // The first name found wins: patient, account title, doctor, institution. Patient and
            // account are joined on the same account id, so both can be present; testing the
            // patient first gives the name with the identity number instead of the bare title.
            if (!q.value(21).isNull())
                unvan = birlestir({q.value(21).toString(), q.value(22).toString(), q.value(23).toString()});
            else if (!q.value(20).isNull())
                unvan = q.value(20).toString();
            else if (!q.value(24).isNull())
                unvan = birlestir({q.value(24).toString(), q.value(25).toString()});
            else
                unvan = q.value(26).toString();
            d.Aciklama = birlestir({etiket, q.value(13).toString(), unvan});
        }
        satirlar.push_back(std::move(d));
    }
    return satirlar;
}

QStringList Bildir(kalmora::orm::ObjectManager &aManager, IItsIslemleriService &aIts,
                   const std::vector<TStokSeriBilgileriDto> &aPaketler,
                   const std::function<void(const QString &aEtiket)> &aBolumBasladi,
                   const std::function<bool(const TBolum &)> &aBolumSecimi)
{
    QStringList rapor;
    // An empty report therefore means either that nothing was sent or that no pack was refused;
    // the caller cannot tell these apart from the result. With no packs, the settings are not
    // checked at all.
    if (aPaketler.empty() || !aIts.ITSKontrol())
        return rapor;
    // A document's packs in each direction form a request of their own (a
    // swap gives and takes in one document), in the order of the list.
    using TAnahtar = std::pair<int, int>; // document, direction
    // The key is the index in the section table, so the loop over this map follows the table's
    // order whatever the order of the packs.
    std::map<int, std::vector<TAnahtar>> belgeler; // section → its requests, in order of first pack
    // Holds pointers into aPaketler, so that vector must stay unchanged until the run ends, the
    // callbacks included.
    std::map<TAnahtar, std::vector<const TStokSeriBilgileriDto *>> paketler;
    const std::vector<TBolumIslemi> &bolumler = bolumIslemleri();
    for (const TStokSeriBilgileriDto &p : aPaketler) {
        const int yon = p.SonDurum.toInt();
        for (int b = 0; b < int(bolumler.size()); ++b) {
            const TBolum &bolum = bolumler[size_t(b)].Bolum;
            if (bolum.FisTipi != p.SonIslemyeri || int(bolum.Yon) != yon)
                continue;
            // The search can stop at a refused section, since no other section has the same type
            // and direction.
            if (aBolumSecimi && !aBolumSecimi(bolum))
                break;
            // A swap document 7 with two packs in and one out gives two keys, and so one request
            // of two packs and one of a single pack.
            const TAnahtar a{p.StokFisId, yon};
            std::vector<const TStokSeriBilgileriDto *> &liste = paketler[a];
            // Only the first pack of a key registers the request, so it is sent once.
            if (liste.empty())
                belgeler[b].push_back(a);
            liste.push_back(&p);
            break;
        }
    }
    TSeriMiadHareketService seriHareketleri(aManager);
    // Shown when the first section to run has no text of its own, as when only purchase returns
    // are sent. The progress title is the part before "ITS": "Takas Bilgileri ITS'ye Bildiriliyor"
    // gives "Takas Bilgileri", and this starting text gives an empty title.
    QString etiket = QStringLiteral("ITS Kontrolleri Yapılıyor");
    // Accepted packs are marked in few statements: per GLN, at the end of a
    // section or every thousand packs.
    QHash<QString, QList<int>> isaretlenecek;
    int bekleyen = 0;
    // Clears the collected ids after writing them, so the call at the end of a section does not
    // repeat those already written at the threshold.
    const auto isaretle = [&] {
        for (auto it = isaretlenecek.cbegin(); it != isaretlenecek.cend(); ++it)
            seriHareketleri.UpdateItsBildirimByIDsWithSql(it.value(), true, it.key());
        isaretlenecek.clear();
        bekleyen = 0;
    };
    // The break on a stop leaves only the loop over requests; this flag then ends the loop over
    // sections.
    bool durduruldu = false;
    for (const auto &[b, istekler] : belgeler) {
        if (durduruldu)
            break;
        const TBolumIslemi &bolum = bolumler[size_t(b)];
        if (!bolum.Bolum.Etiket.isEmpty())
            etiket = bolum.Bolum.Etiket;
        if (aBolumBasladi)
            aBolumBasladi(etiket);
        int bolumPaketleri = 0;
        for (const TAnahtar &a : istekler)
            bolumPaketleri += int(paketler[a].size());
        // One progress window for the section's packs; its stop ends the run
        // after the request under way (its answered packs are still marked).
        auto ilerleme = Tools::Interaction().BeginProgress(etiket.section(QStringLiteral("ITS"), 0, 0).trimmed(),
                                                           QStringLiteral("ITS Durumları Güncelleniyor."), bolumPaketleri,
                                                           true);
        int adim = 0;
        for (const TAnahtar &a : istekler) {
            if (ilerleme && ilerleme->Aborted()) {
                durduruldu = true;
                break;
            }
            const std::vector<const TStokSeriBilgileriDto *> &belgeninPaketleri = paketler[a];
            // A key exists only once a pack was added, so front() is valid. GLN and operation
            // number belong to the document, so the first pack's values serve for the whole
            // request.
            const TStokSeriBilgileriDto &ilk = *belgeninPaketleri.front();
            TITSIslemleriDto dto(bolum.Bolum.FisTipi, ilk.GlnNo,
                                 bolum.Bolum.FisTipi == sftReceteliSatis ? ilk.IslemNo : QString(), true);
            dto.FisID = a.first;
            for (const TStokSeriBilgileriDto *p : belgeninPaketleri)
                dto.Add(std::make_unique<TSeriNoItemDto>(p->Id, QString(), p->Barkod, p->SeriNo, p->PartiNo,
                                                         p->MiadTarihi, false, p->UrunAdi, bolum.Bolum.Yon));
            gonder(aIts, bolum.Islem, dto);

            // Marked only where ITS answered the pack itself with success; a
            // pack of a request that failed, or that ITS left unanswered, is
            // reported and stays to be sent again.
            QStringList satirlar;
            for (const auto &p : dto.SeriItems) {
                // An empty text means success from here on. An answered pack has its own text; an
                // unanswered one takes the request's exception, then its error, then a fixed
                // sentence. That last choice is never empty, so an unanswered pack cannot be
                // marked as notified.
                QString metin;
                if (p->Cevaplandi)
                    metin = p->Aciklama;
                else
                    metin = !dto.ExceptionMsg.isEmpty() ? dto.ExceptionMsg
                            : !dto.ErrorMsg.isEmpty()   ? dto.ErrorMsg
                                                        : QStringLiteral("İTS bu ürün için cevap vermedi.");
                if (metin.isEmpty()) {
                    // Grouped by the GLN the request holds after sending, since one update
                    // statement carries one GLN.
                    isaretlenecek[dto.GlnNo] << p->SeriHarID;
                    ++bekleyen;
                } else {
                    satirlar << p->Barkod + QStringLiteral(" - ") + p->Urunadi + QStringLiteral(" - ") + p->SeriNo
                                    + QStringLiteral(" - ") + metin;
                }
                ++adim;
            }
            if (ilerleme)
                ilerleme->Update(adim, dto.SeriItems.back()->SeriNo);
            // Tested between requests, so a batch can pass the limit: 990 waiting packs and 30
            // more from one document are marked together as 1020.
            if (bekleyen >= 1000)
                isaretle();
            if (satirlar.isEmpty())
                continue;
            // The heading is written with the section's first refused pack, and a section without
            // one leaves no trace in the report. The search compares whole lines, so the headings
            // in the table must differ from each other.
            if (!rapor.contains(bolum.Bolum.Baslik)) {
                if (!rapor.isEmpty())
                    rapor << QString();
                rapor << bolum.Bolum.Baslik << QString(66, QLatin1Char('-'));
            }
            rapor << satirlar;
        }
        // Also runs after a stop, which is how the packs already answered still get marked.
        isaretle();
    }
    return rapor;
}

} // namespace ItsTopluBildirim
