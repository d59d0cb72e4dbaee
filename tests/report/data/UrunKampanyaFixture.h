/*
 * Writes cards, products and dated documents into a StockDb and keeps their ids in a struct for
 * the tests to compare with. Kur() is the entry point; it creates makers, groups, products and
 * cards first, because the sales after them need those ids. Card and maker ids come from the
 * database's running counter, so they are known only after Kur() and must be read from the
 * members. The buyer is the header's card for a retail sale but stands in the RECETE row for a
 * prescription.
 */
#pragma once

// Who bought what, for the product campaign list: two makers and two
// groups, patients whose names hold a quote and a dotted İ, in March 2026
// a retail sale to AYŞE (both products, one document each), a prescription
// of İSMAİL (the document's card is the institution), a retail sale to CAN
// and one to DENİZ (who opted out of messages); ZEKİ bought in February
// only; a purchase from the depot in March (no buyer).

#include "common/ApplicationConsts.h"
#include "tests/stock/StockFixture.h"

#include <QDateTime>

namespace kampanyafx {

using namespace ApplicationConsts;

struct TKampanya {
    int firma1 = 0, firma2 = 0, ilac = 0, kozmetik = 0;
    int agri = 0, boya = 0;
    int ayse = 0, ismail = 0, can = 0, deniz = 0, zeki = 0, kurum = 0, depo = 0;

    // The year is fixed at 2026, and a call without a time means 10:00, well away from the day's
    // edges.
    static QDateTime an(int ay, int g, int saat = 10, int dk = 0)
    {
        return QDateTime(QDate(2026, ay, g), QTime(saat, dk));
    }

    // Writes only the base row that all kinds of card share; the caller adds the HASTA, KURUM or
    // CARI row under the returned id.
    int Kart(stockfx::StockDb &d)
    {
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("K%1").arg(id)},
                                                  {"DURUM", "T"}});
        return id;
    }
    int Hasta(stockfx::StockDb &d, const QString &adi, const QString &soyadi, const QString &gsm,
              const QString &gsm2 = QStringLiteral(""))
    {
        const int id = Kart(d);
        d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", id}, {"ADI", adi}, {"SOYADI", soyadi}, {"GSM", gsm},
                                              {"GSM_2", gsm2}});
        return id;
    }
    int Firma(stockfx::StockDb &d, const QString &adi)
    {
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("GRUP"), {{"ID", id}, {"GRUP_TYPE", "S_FRM"},
                                             {"KOD", QStringLiteral("F%1").arg(id)}, {"ACIKLAMA", adi}});
        return id;
    }
    // Makes one document with one line. A purchase invoice gets direction 1 (in), any other kind 2
    // (out), so a kind that brings stock in needs its own case here.
    void Satis(stockfx::StockDb &d, int tip, const QDateTime &t, const QVariant &kart, int urun)
    {
        const int fis = d.Fis(tip, t, kart);
        d.Hareket(fis, urun, tip, tip == sftAlisFaturasi ? 1 : 2, 1, t);
    }
    // Reads the member kurum, which must be set before the call; otherwise header and RECETE row
    // would both carry 0 as the institution. The patient is found only through HASTA_CARI_ID.
    void Recete(stockfx::StockDb &d, const QDateTime &t, int hasta, int urun)
    {
        const int fis = d.Fis(sftReceteliSatis, t, kurum);
        d.w->insert(QStringLiteral("RECETE"), {{"STOK_FIS_ID", fis}, {"HASTA_CARI_ID", hasta}, {"KURUM_CARI_ID", kurum},
                                               {"ISLEM_NO", "IS1"}, {"RAPORLU", "F"}});
        d.Hareket(fis, urun, sftReceteliSatis, 2, 1, t);
    }

    void Kur(stockfx::StockDb &d)
    {
        firma1 = Firma(d, QStringLiteral("ABDİ İLAÇ"));
        firma2 = Firma(d, QStringLiteral("BİO KOZMETİK"));
        ilac = d.Grup(QStringLiteral("İLAÇ"));
        kozmetik = d.Grup(QStringLiteral("KOZMETİK"));
        agri = d.Urun(QStringLiteral("8690000100011"), QStringLiteral("AĞRI KESİCİ"), ilac, {{"FIRMA_ID", firma1}});
        boya = d.Urun(QStringLiteral("8690000100028"), QStringLiteral("BOYA KREM"), kozmetik, {{"FIRMA_ID", firma2}});
        // The phone numbers are written in different ways on purpose of contrast: spaced with a
        // leading 0, with +90, bare ten digits, and 0 without spaces. Only the first two patients
        // have a second number.
        ayse = Hasta(d, QStringLiteral("AYŞE"), QStringLiteral("O'NEİL"), QStringLiteral("0532 111 22 33"),
                     QStringLiteral("0533 444 55 66"));
        ismail = Hasta(d, QStringLiteral("İSMAİL"), QStringLiteral("İNCE"), QStringLiteral("+90 532 000 00 02"),
                       QStringLiteral("0544 000 00 02"));
        can = Hasta(d, QStringLiteral("CAN"), QStringLiteral("KAYA"), QStringLiteral("5320000003"));
        deniz = Hasta(d, QStringLiteral("DENİZ"), QStringLiteral("SU"), QStringLiteral("05320000004"));
        zeki = Hasta(d, QStringLiteral("ZEKİ"), QStringLiteral("ÖNCE"), QStringLiteral("05320000005"));
        kurum = Kart(d);
        d.w->insert(QStringLiteral("KURUM"), {{"CARI_ID", kurum}, {"ADI", "SGK"}, {"ILAC_KURUMA_INDIRIM", 0.0}});
        depo = Kart(d);
        d.w->insert(QStringLiteral("CARI"), {{"CARI_ID", depo}, {"HESAP_TIPI", 1}, {"HESAP_UNVANI", "AAA DEPO"}});

        // The first minute of March; with the prescription at 23:59 on the 31st it marks both
        // edges of the month.
        Satis(d, sftPerakendeSatis, an(3, 1, 0, 0), ayse, agri);
        Satis(d, sftPerakendeSatis, an(3, 2), ayse, boya);
        Recete(d, an(3, 31, 23, 59), ismail, agri);
        Satis(d, sftPerakendeSatis, an(3, 10), can, boya);
        Satis(d, sftPerakendeSatis, an(3, 11), deniz, agri);
        // 28 February is the month's last day in 2026, so this sale is one minute before the
        // range; a start bound that slips back by a minute brings ZEKİ in.
        Satis(d, sftPerakendeSatis, an(2, 28, 23, 59), zeki, agri);
        // Inside the month and for a product that others bought, so only the document kind keeps
        // the depot out of the buyers.
        Satis(d, sftAlisFaturasi, an(3, 5), depo, agri);
    }
};

} // namespace kampanyafx
