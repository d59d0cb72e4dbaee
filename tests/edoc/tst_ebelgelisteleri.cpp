// The read side on a real database: the selection rows and the outgoing
// e-document lists (VAT added on top for prices without it, institution
// invoices at their net, date bounds and the e-invoicing start date), the
// purchase returns joined after the issued invoices, and the UBL receiver
// built from the card.

#include "EdocFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsText.h"
#include "edoc/EBelgeTools.h"
#include "invoice/FaturaService.h"

using namespace edocfx;

// The slots share one database that initTestCase fills once, and the later slots find their rows
// through the ids kept below. A new row dated 10 to 12 August 2026 can change the counts in
// selectionRows and outgoingLists.
class TestEBelgeListeleri : public QObject {
    Q_OBJECT

    EdocDb d;
    int sahisId = 0;
    int kurumFaturaId = 0;
    int depoId = 0;

    // Saves a card and returns its id. The running counter d.n gives each card its own code, so
    // the rows of receiver can each add one to the shared database.
    int Cari(const QString &unvan, const QString &vkn, const QString &yetkili)
    {
        auto c = std::make_unique<TCari>();
        c->SetKod(QStringLiteral("C%1").arg(++d.n));
        c->SetHesapUnvani(unvan);
        c->SetVergiNosu(vkn);
        c->SetYetkili(yetkili);
        return d.manager->Save(std::move(c)).Id();
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenEdoc();
        auto o = d.Yeni();
        TResmiFaturaService &s = *o.s;
        // A person's e-archive invoice without VAT in its prices: net 100, VAT 18.
        s.New(rftipSahis, rfktipHepsi);
        s.Entity()->SetCari(s.FindCariBaseByID(d.hastaId));
        s.Entity()->SetTarih(at(2026, 8, 10, 10));
        // The line price of 100 excludes VAT, so a list has to add the 18 itself: 100 + 100 * 18 /
        // 100 = 118.
        s.Entity()->SetKdvDurumu(kdvHaric);
        s.Entity()->SetEBelgeTipi(ebtEArsiv);
        s.Entity()->SetEBelgeGonderimSekli(bgsElektronik);
        // Series and number are stored apart, and the readers join them differently: the selection
        // row shows "KGT 12", the e-archive list "KGT000000012" with the number padded to nine
        // digits.
        s.Entity()->SetSeriNo(QStringLiteral("KGT"));
        s.Entity()->SetNo(12);
        TResmiFaturaHareketDto h = satirlar("1x100@18").front();
        s.AddUpdateFaturaHareketi(h);
        s.Save();
        sahisId = s.Entity()->Id();
        // An institution e-invoice: its total is its net, whatever its VAT split.
        s.New(rftipKurum, rfktipSgk);
        s.Entity()->SetCari(s.FindCariBaseByID(d.kurumId));
        s.Entity()->SetTarih(at(2026, 8, 11, 10));
        s.Entity()->SetEBelgeTipi(ebtEFatura);
        // No lines are added here; the amounts are set directly. The lists must show 1000 as the
        // total and 90 as the VAT, not 1090.
        s.Entity()->SetNetTutar(1000);
        s.Entity()->SetKDVTutar10(90);
        s.Save();
        kurumFaturaId = s.Entity()->Id();
        // A purchase return sent as e-archive on the sale side.
        depoId = d.Depo(QStringLiteral("İADE DEPO"))->Id();
        const int fis = d.Fis(int(sftAlisIadeFaturasi), at(2026, 8, 12, 9), depoId);
        // Number and totals are written past the service, so the list has to read them from the
        // receipt. TOPLAM already contains the VAT: the expected total is 59, not 59 + 9 = 68.
        d.Exec("UPDATE STOK_FIS SET NO = 'IAD2026000000003', TOPLAM = 59, KDV_TOPLAM = 9 WHERE ID = ?", {fis});
        // The e-document state of the return lies in this row, tied to the receipt by STOK_FIS_ID.
        // "F" keeps it in the unsent list, and outgoingLists recognises it by the UUID "u-iade".
        d.w->insert(QStringLiteral("FATURA"), QVariantMap{{"STOK_FIS_ID", fis}, {"EBELGE_TIPI", int(ebtEArsiv)},
                                                          {"EBELGE_GONDERILDI", "F"}, {"EBELGE_UUID", "u-iade"}});
    }
    void cleanupTestCase() { d.CloseShared(); }

    void selectionRows()
    {
        auto o = d.Yeni();
        // Without this flag the test would pass when the invoice is absent from the list, because
        // the checks in the loop would not run.
        bool bulundu = false;
        for (const TResmiFaturaSecDto &r : o.s->GetSahisFaturaList())
            if (r.Id == sahisId) {
                bulundu = true;
                QCOMPARE(r.Tutar, 118.0);
                QCOMPARE(r.FaturaNo, QStringLiteral("KGT 12"));
                QCOMPARE(r.Unvani, QStringLiteral("AYŞE YILMAZ"));
            }
        QVERIFY(bulundu);
        const std::vector<TResmiFaturaSecDto> kurum = o.s->GetKurumFaturalari(d.kurumId, at(2026, 8, 1), at(2026, 8, 31));
        QCOMPARE(int(kurum.size()), 1);
        QCOMPARE(kurum.front().Tutar, 1000.0);
        // The empty second date leaves the range open at the top. The only invoice of this
        // institution is from 11 August, so a range starting on 1 September finds nothing.
        QVERIFY(o.s->GetKurumFaturalari(d.kurumId, at(2026, 9, 1), {}).empty());
    }

    void outgoingLists()
    {
        auto o = d.Yeni();
        TFaturaService satis(*o.m);
        satis.SetProgramParametreleri(eBelgeParametreleri());
        // Both services are needed: the issued invoices come from one, the purchase returns from
        // the other. The bounds are the very days of the two documents, so both ends of the range
        // must be included.
        const std::vector<TEBelgeArsivDto> arsiv =
            EBelgeTools::GetEArsivList(*o.s, satis, false, at(2026, 8, 10), at(2026, 8, 12));
        QCOMPARE(int(arsiv.size()), 2);
        QCOMPARE(arsiv.at(0).Id, sahisId);
        QCOMPARE(arsiv.at(0).GenelToplam, 118.0);
        QCOMPARE(arsiv.at(0).KdvToplam, 18.0);
        QCOMPARE(arsiv.at(0).EBelgeFaturaTipiName, QStringLiteral("Şahıs"));
        QCOMPARE(arsiv.at(0).FisNo, QStringLiteral("KGT000000012"));
        QCOMPARE(arsiv.at(0).GonderimSekliName, QStringLiteral("Elektronik"));
        QCOMPARE(arsiv.at(1).EBelgeFaturaTipiName, QStringLiteral("Iade"));
        QCOMPARE(arsiv.at(1).FisNo, QStringLiteral("IAD2026000000003"));
        QCOMPARE(arsiv.at(1).GenelToplam, 59.0);
        QCOMPARE(arsiv.at(1).CariAdi, QStringLiteral("İADE DEPO"));

        const std::vector<TEBelgeFaturaDto> fatura = o.s->GetEFaturaList(false, {}, {});
        // Searched by id, since the call has no date bounds and the position of the invoice in the
        // list is not fixed.
        auto kurum = std::find_if(fatura.begin(), fatura.end(), [&](const auto &r) { return r.Id == kurumFaturaId; });
        QVERIFY(kurum != fatura.end());
        QCOMPARE(kurum->GenelToplam, 1000.0);
        QCOMPARE(kurum->KdvToplam, 90.0);
        QCOMPARE(kurum->EBelgeFaturaTipiName, QStringLiteral("Sgk"));
        QCOMPARE(kurum->SenaryoName, QStringLiteral("Temel Fatura"));
        // Sent lists hold none of them.
        QVERIFY(o.s->GetEArsivList(true, at(2026, 8, 10), at(2026, 8, 12)).empty());
        // The e-invoicing start date bounds the lists from below.
        auto p = eBelgeParametreleri();
        // The start date falls between the two e-archive documents: the person's invoice of 10
        // August must drop out, the return of 12 August must stay. Both services get the
        // parameters because each supplies a part of the list.
        p->EFaturaTarih = at(2026, 8, 11);
        o.s->SetProgramParametreleri(p);
        satis.SetProgramParametreleri(p);
        const std::vector<TEBelgeArsivDto> sonra = EBelgeTools::GetEArsivList(*o.s, satis, false, {}, {});
        QVERIFY(std::none_of(sonra.begin(), sonra.end(), [&](const auto &r) { return r.Id == sahisId; }));
        QVERIFY(std::any_of(sonra.begin(), sonra.end(), [](const auto &r) { return r.UUID == QLatin1String("u-iade"); }));
    }

    void receiver_data()
    {
        QTest::addColumn<QString>("vkn");
        QTest::addColumn<QString>("yetkili");
        QTest::addColumn<QString>("beklenen");
        // The expected text is IsPerson|VknTcStr|VknTc|FirstName|FamilyName. With ten digits the
        // contact is ignored and both name fields stay empty.
        QTest::newRow("ten digits: a firm") << "1234567890" << "Ali Veli" << "0|VKN|1234567890||";
        // The last word becomes the family name and the words before it the first name, with outer
        // and doubled spaces removed.
        QTest::newRow("eleven digits, three words") << "12345678901" << "  Ali  Rıza Kaya " << "1|TCKN|12345678901|Ali Rıza|Kaya";
        // A single word has to fill both name fields.
        QTest::newRow("eleven digits, one word") << "12345678901" << "Kaya" << "1|TCKN|12345678901|Kaya|Kaya";
        // A contact of blanks counts as empty. The call throws, and the expected text is then the
        // message.
        QTest::newRow("eleven digits, no contact") << "12345678901" << " " << "Fatura kesilen carinin [Yetkili Kişi] alanı boş olamaz.";
    }
    void receiver()
    {
        QFETCH(QString, vkn);
        QFETCH(QString, yetkili);
        QFETCH(QString, beklenen);
        const int cari = Cari(QStringLiteral("ALICI %1").arg(QTest::currentDataTag()), vkn, yetkili);
        auto o = d.Yeni();
        // The invoice is never saved: the receiver is built from the card set on the entity in
        // memory.
        o.s->New(rftipSahis, rfktipHepsi);
        o.s->Entity()->SetCari(o.s->FindCariBaseByID(cari));
        QString gercek;
        try {
            const TUblAliciDto a = o.s->GetEFaturaAliciDto();
            gercek = QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(int(a.IsPerson))
                         .arg(a.VknTcStr, a.VknTc, a.FirstName, a.FamilyName);
            QVERIFY(a.PartyName.startsWith(QStringLiteral("ALICI")));
        } catch (const Exception &e) {
            // Result and refusal end up in the same string, so one column can describe both
            // outcomes.
            gercek = e.Message();
        }
        QCOMPARE(gercek, beklenen);
    }

    void patientReceiver()
    {
        // A patient's identity number is taken from the HASTA row linked to the card. It is
        // written before the service is created, so that Load works on the new value.
        d.Exec("UPDATE HASTA SET TC_KIMLIK_NO = '11111111110' WHERE CARI_ID = ?", {d.hastaId});
        auto o = d.Yeni();
        o.s->Load(sahisId);
        const TUblAliciDto a = o.s->GetEFaturaAliciDto();
        QVERIFY(a.IsPerson);
        QCOMPARE(a.VknTcStr, QStringLiteral("TCKN"));
        QCOMPARE(a.VknTc, QStringLiteral("11111111110"));
        QCOMPARE(a.FirstName + QLatin1Char('/') + a.FamilyName, QStringLiteral("AYŞE/YILMAZ"));
    }
};

QTEST_GUILESS_MAIN(TestEBelgeListeleri)
#include "tst_ebelgelisteleri.moc"
