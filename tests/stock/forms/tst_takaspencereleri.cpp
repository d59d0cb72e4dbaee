// The swap window's satellites on a real database, driven by scanner keys
// and buttons: the quick serial transfer (a doubled pack refused, a scanner
// prefix dropped, the packs posted into the account's open swap, what could
// not be posted shown at the end, the right to add), the earlier program's
// unsettled swaps with their totals and the two answers, and the swap stock
// status with its two boxes.

#include "tests/stock/forms/UrunPencereFixture.h"

#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "data/Cari.h"
#include "data/Takas.h"
#include "stock/TakasService.h"
#include "tests/harness/RecordingInteraction.h"
#include "stock/forms/FFBTakasEkstresi.h"
#include "stock/forms/FTakasSeriAktar.h"
#include "stock/forms/FTakasStokDurum.h"
#include "ui/GridModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kalmora::test;

namespace {

// In GS1 codes character 29 closes a field of variable length, such as the serial after 21. It is
// handed to KarekodOlustur and also typed into the unknown product's code, where it keeps the
// serial YOK1 apart from the 17 that follows.
const QChar GS(29);

} // namespace

class TestTakasPencereleri : public QObject {
    Q_OBJECT
    urunfx::UrunDb u;
    // Shared with the TRecordingInteraction that init() installs. A fresh record per test means
    // mesajlar() starts from index 0 in each one.
    std::shared_ptr<TInteractionRecord> m_record;
    std::unique_ptr<Tools::TInteractionScope> m_scope;
    int grup = 0;
    // One counter serves products and accounts alike, so barcodes, names and account codes do not
    // repeat between tests. stockStatusBoxes also counts back from it to rebuild product names, so
    // a further urun() or hesap() call there shifts what it expects.
    int n = 0;

    // The barcode is eight fixed digits plus the counter padded to five, 13 in all: n = 7 gives
    // 8697000000007. A price of 0 or less leaves the product without a price row.
    int urun(double aFiyat)
    {
        ++n;
        const int id = u.d.Urun(QStringLiteral("86970000%1").arg(n, 5, 10, QLatin1Char('0')),
                                QStringLiteral("TAKAS İLAÇ %1").arg(n), grup);
        // The fixed date matters: stockStatusBoxes expects it back as "01.01.2026" in the label of
        // the last price change.
        if (aFiyat > 0)
            u.d.Fiyat(id, sfytSatis, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), aFiyat);
        return id;
    }
    QString barkod(int aStok)
    {
        return u.d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {aStok}).toString();
    }
    // Batch and expiry are constant, so the same product and serial give the same text, character
    // for character. The doubled scan and the comparisons with Kodlar() depend on that.
    QString kod(int aStok, const QString &aSeri)
    {
        return Tools::KarekodOlustur(barkod(aStok), aSeri, QStringLiteral("LT5"), QStringLiteral("300101"), GS);
    }
    // Ownership of the account passes to the manager in Save; the tests keep the id alone.
    int hesap()
    {
        ++n;
        auto c = std::make_unique<TCari>();
        c->SetKod(QStringLiteral("TKS%1").arg(n));
        c->SetHesapUnvani(QStringLiteral("Takas Eczanesi %1").arg(n));
        return u.d.manager->Save(std::move(c)).Id();
    }
    // The swaps' rights of the active user (viewing and the rest granted).
    static void takasHakki(bool aYeni)
    {
        // The section name is taken from the service, so the rights set here are the ones the
        // service's own section stands for. Of the four rights the adding one alone varies.
        const QString bolum = TTakasService::YetkiBolumu();
        fixture::SetRights({{bolum + QStringLiteral(".yeni"), aYeni},
                            {bolum + QStringLiteral(".düzelt"), true},
                            {bolum + QStringLiteral(".sil"), true},
                            {bolum + QStringLiteral(".görüntüle"), true}});
    }
    // The open swap's lines: product:direction:quantity:packs, in line order.
    QString satirlar(int aCari)
    {
        // For example "7:1:2:2" is product 7, received (1), quantity 2, with two packs attached.
        // TAKAS_TIPI = 1 limits it to the open swap. Without matching lines string_agg yields
        // NULL, which toString() turns into an empty string; the refused transfer is checked
        // against that.
        return u.d
            .Value(QStringLiteral("SELECT string_agg(sh.STOK_ID || ':' || sh.HAREKET_TIPI || ':' || sh.MIKTAR || ':' || "
                                  "(SELECT count(*) FROM SERI_MIAD_HAREKET m WHERE m.STOK_HAREKET_ID = sh.ID), ',' "
                                  "ORDER BY sh.ID) FROM STOK_HAREKET sh JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID "
                                  "JOIN TAKAS t ON t.STOK_FIS_ID = f.ID WHERE f.CARI_ID = $1 AND t.TAKAS_TIPI = 1"),
                   {aCari})
            .toString();
    }

private slots:
    void initTestCase()
    {
        u.Open();
        grup = u.d.Grup(QStringLiteral("İLAÇ"));
        // The prefix of the swap's document numbers; transferOfScannedPacks looks for it at the
        // start of the voucher number.
        u.d.BelgeNumarasi(QStringLiteral("TTakas.sftTakas"), QStringLiteral("TK-"));
    }
    void cleanupTestCase() { u.Close(); }
    void init()
    {
        // Granted again before every test, because transferFromAFileNeedsTheRight takes the adding
        // right away and could stop before giving it back.
        takasHakki(true);
        m_record = std::make_shared<TInteractionRecord>();
        m_scope = std::make_unique<Tools::TInteractionScope>(std::make_unique<TRecordingInteraction>(m_record));
    }
    void cleanup()
    {
        // The recording scope goes before the windows are closed, so it no longer stands when
        // closing them runs their handlers.
        m_scope.reset();
        closeShownWindows();
    }
    // Entries read "title|text" in the order shown and pile up over the test, so an index counts
    // from the test's first message.
    QStringList mesajlar() const { return m_record->Texts(QStringLiteral("message")); }

    // Scanned packs (one twice, one behind a scanner prefix, one of an
    // unknown product) posted as received goods: one line per product, the
    // unknown one shown after the window closed.
    void transferOfScannedPacks()
    {
        const int a = urun(10), b = urun(4);
        const int cari = hesap();
        // The window receives this service as a bare address in a quintptr. Declared before the
        // window, it is destroyed after it, so the address stays valid for the window's whole
        // life; swapping the two declarations would break that.
        TTakasService servis;
        auto w = TFRepoForm::CreateAndSetupForm<TFTakasSeriAktar>(
            nullptr, {QStringLiteral("CariId"), cari, QStringLiteral("TakasServicePointer"), quintptr(&servis)});
        QVERIFY(showActive(w.get()));
        scan(w->edtKarekod(), kod(a, QStringLiteral("P1")));
        // The identical code a second time is refused with a warning, and the list keeps a single
        // P1.
        scan(w->edtKarekod(), kod(a, QStringLiteral("P1")));
        QCOMPARE(mesajlar(), QStringList{QStringLiteral("Uyarı|İlaç daha önceden girilmiş!")});
        // What a scanner puts before the code ends with the character 20.
        scan(w->edtKarekod(), QStringLiteral("]d2") + QChar(20) + kod(a, QStringLiteral("P2")));
        scan(w->edtKarekod(), kod(b, QStringLiteral("P3")));
        // Built by hand: 01 with the 14 digits 08690000000001, 21 with the serial YOK1, the
        // separator, then 17 with the expiry. No product has this barcode, yet the scan itself
        // brings no message; the complaint comes with the transfer.
        scan(w->edtKarekod(), QStringLiteral("0108690000000001") + QStringLiteral("21YOK1") + GS + QStringLiteral("17300101"));
        // Four codes remain of five scans, in scan order: the repeated P1 is missing and P2 stands
        // without what preceded character 20.
        QCOMPARE(w->Kodlar(), (QStringList{kod(a, QStringLiteral("P1")), kod(a, QStringLiteral("P2")),
                                           kod(b, QStringLiteral("P3")),
                                           QStringLiteral("0108690000000001") + QStringLiteral("21YOK1") + GS
                                               + QStringLiteral("17300101")}));
        // The field must be empty after a scan, or the next code would be appended to the old one.
        QCOMPARE(w->edtKarekod()->text(), QString());

        QTest::mouseClick(w->btnGirisOlarakAktar(), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        // Index 0 holds the warning about the doubled pack. value() gives an empty string when
        // there is no second message, so the comparison fails instead of the list access aborting.
        QCOMPARE(mesajlar().value(1),
                 QStringLiteral("ITS Sonuç|8690000000001-YOK1 nolu serinin stok kartı bulunamadı!"));
        // P1 and P2 share one line of quantity 2 with two packs, and P3 gets a line of its own;
        // YOK1 leaves no trace.
        QCOMPARE(satirlar(cari), QStringLiteral("%1:1:2:2,%2:1:1:1").arg(a).arg(b));
        QVERIFY(u.d.Value(QStringLiteral("SELECT f.NO FROM STOK_FIS f JOIN TAKAS t ON t.STOK_FIS_ID = f.ID "
                                         "WHERE f.CARI_ID = $1"),
                          {cari})
                    .toString()
                    .startsWith(QStringLiteral("TK-")));
    }

    // A text file's lines that are neither empty nor listed yet; given goods.
    // Without the right to add swaps nothing is written and the window stays.
    void transferFromAFileNeedsTheRight()
    {
        const int a = urun(10);
        const int cari = hesap();
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("seriler.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Five lines: F1, an empty one, one of two blanks, F1 again and F2. Two of them should
        // reach the list.
        f.write((kod(a, QStringLiteral("F1")) + QStringLiteral("\n\n  \n") + kod(a, QStringLiteral("F1")) + QStringLiteral("\n")
                 + kod(a, QStringLiteral("F2")) + QStringLiteral("\n"))
                    .toUtf8());
        // Closing flushes the buffer, so the window reads the complete file by name.
        f.close();
        // Packs in stock first, to be given.
        TTakasService giris;
        // These packs come from a different account. satirlar(cari) filters by account, so this
        // receipt does not show up in the checks below.
        QVERIFY(giris.SeriAktar(hesap(), {kod(a, QStringLiteral("F1")), kod(a, QStringLiteral("F2"))}, shrtGiris).isEmpty());

        TTakasService servis;
        auto w = TFRepoForm::CreateAndSetupForm<TFTakasSeriAktar>(
            nullptr, {QStringLiteral("CariId"), cari, QStringLiteral("TakasServicePointer"), quintptr(&servis)});
        QVERIFY(showActive(w.get()));
        w->DosyadanEkle(f.fileName());
        QCOMPARE(w->Memo1()->count(), 2);

        // The right is withdrawn when the window is already open and filled, so the refusal comes
        // from the transfer and not from opening the window.
        takasHakki(false);
        QTest::mouseClick(w->btnCikisOlarakAktar(), Qt::LeftButton);
        QCOMPARE(mesajlar().size(), 1);
        QVERIFY2(mesajlar().first().startsWith(QStringLiteral("Hata|")), qPrintable(mesajlar().first()));
        QVERIFY(w->isVisible());
        QCOMPARE(satirlar(cari), QString());

        // The same window with the same list is tried again, which shows that the refusal left the
        // codes in place.
        takasHakki(true);
        QTest::mouseClick(w->btnCikisOlarakAktar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 5000);
        // Direction 2 is given goods: one line, quantity 2, two packs.
        QCOMPARE(satirlar(cari), QStringLiteral("%1:2:2:2").arg(a));
    }

    // One old given row of 50,00 and one received of 20,00: Borç 50,00,
    // Alacak 20,00, Bakiye 30,00 Borç; "Sil Uzlaş" answers 1 after its
    // question, "Kapat" 2; an account the earlier program did not know has none.
    void carriedOverStatement()
    {
        u.d.Exec(QStringLiteral("INSERT INTO kalmora_fb.STOK (ID, BARKOD1, URUNADI) VALUES (9901, '8690000099011', "
                                "'ESKİ TAKAS İLACI')"));
        // Amount is RAFAGIRENCIKAN times FIYAT: 2 x 25 = 50 for the row of type 'C' and 1 x 20 =
        // 20 for 'G'. The 990 in both rows is the account id that LoadEntity gets.
        u.d.Exec(QStringLiteral("INSERT INTO kalmora_fb.STOKHAR (ID, URUNKARTID, CARIKARTID, ISLEMYERI, ISLEMTIPI, "
                                "ISLEMTARIHI, RAFAGIRENCIKAN, FIYAT) VALUES "
                                "(99001, 9901, 990, 52, 'C', '2021-03-01', 2, 25), "
                                "(99002, 9901, 990, 52, 'G', '2021-04-01', 1, 20)"));
        // Each answer gets a window of its own, so the result of the first cannot be mistaken for
        // that of the second.
        for (const int cevap : {int(FormResultCode::Ok), int(FormResultCode::Cancel)}) {
            auto w = TFRepoForm::CreateAndSetupForm<TFFBTakasEkstresi>(nullptr, {});
            w->LoadEntity(990);
            QVERIFY(showActive(w.get()));
            QCOMPARE(w->Satirlar()->rowCount(), 2);
            QCOMPARE(w->Satirlar()->Value(0, 1).toString(), QStringLiteral("Çıkış"));
            QCOMPARE(w->Satirlar()->Value(1, 1).toString(), QStringLiteral("Giriş"));
            QCOMPARE(w->lblToplamBorc()->text(), Tools::CurrToStrF(50));
            QCOMPARE(w->lblToplamAlacak()->text(), Tools::CurrToStrF(20));
            // 50 given less 20 received leaves 30, and the word after the sum names the side it
            // falls on.
            QCOMPARE(w->lblBakiye()->text(), Tools::CurrToStrF(30) + QStringLiteral(" Borç"));
            if (cevap == FormResultCode::Ok) {
                // "Hayır" first: nothing answered; then "Evet".
                m_record->Answers = {mrNo};
                QTest::mouseClick(w->btnSilUzlas(), Qt::LeftButton);
                QVERIFY(w->FormResult()->Result() != FormResultCode::Ok);
                QVERIFY(w->isVisible());
                m_record->Answers = {mrYes};
                QTest::mouseClick(w->btnSilUzlas(), Qt::LeftButton);
                // One question for the No and one for the Yes: refusing must not suppress the
                // question at the next click.
                QCOMPARE(m_record->Texts(QStringLiteral("question")).size(), 2);
                QVERIFY(m_record->Texts(QStringLiteral("question")).first().startsWith(
                    QStringLiteral("Onay|Daha önceden gelen uzlaşılmamış takaslarınız silinerek uzlaşma sağlanacaktır.")));
            } else {
                QTest::mouseClick(w->btnKapat(), Qt::LeftButton);
            }
            // The same code has to arrive by both routes, the form's own result and the modal
            // result, as a caller may read either.
            QCOMPARE(w->FormResult()->Result(), cevap);
            QCOMPARE(w->ModalResult(), cevap);
        }
        auto bos = TFRepoForm::CreateAndSetupForm<TFFBTakasEkstresi>(nullptr, {});
        bos->LoadEntity(0);
        QCOMPARE(bos->Satirlar()->rowCount(), 0);
        QCOMPARE(bos->lblBakiye()->text(), Tools::CurrToStrF(0) + QStringLiteral(" Kapalı"));
        QVERIFY(!bos->btnYazdir()->isEnabled());
    }

    // Received 3 and given 1 of one product in the open swap, 2 and 2 of
    // another that were reconciled: with both boxes only the first shows;
    // counting the reconciled goods shows both, hiding no difference of 0
    // shows the reconciled one's 0 too.
    void stockStatusBoxes()
    {
        const int a = urun(10), b = urun(10);
        const int cari = hesap();
        TTakasService s;
        QVERIFY(s.SeriAktar(cari, {kod(b, QStringLiteral("S1")), kod(b, QStringLiteral("S2"))}, shrtGiris).isEmpty());
        // The same two packs go back out, so this product ends at 2 received, 2 given and a
        // difference of 0.
        QVERIFY(s.SeriAktar(cari, {kod(b, QStringLiteral("S1")), kod(b, QStringLiteral("S2"))}, shrtCikis).isEmpty());
        {
            // The marks are set on the lists handed out here, and these same lists go back into
            // IsaretliHareketlerIcinUzlas, which reads the marks from them.
            auto giris = s.GetStokHareketleriGiris();
            auto cikis = s.GetStokHareketleriCikis();
            for (auto &k : giris)
                k->IsSelected = true;
            for (auto &k : cikis)
                k->IsSelected = true;
            QVERIFY(s.IsaretliHareketlerIcinUzlas(giris, cikis));
        }
        // The swap of the first service is reconciled by now, so another service takes the
        // account's next one. Its address goes to the window, hence its declaration before the
        // window.
        TTakasService acik;
        QVERIFY(acik.SeriAktar(cari, {kod(a, QStringLiteral("S3")), kod(a, QStringLiteral("S4")), kod(a, QStringLiteral("S5"))},
                               shrtGiris)
                    .isEmpty());
        QVERIFY(acik.SeriAktar(cari, {kod(a, QStringLiteral("S3"))}, shrtCikis).isEmpty());

        auto w = TFRepoForm::CreateAndSetupForm<TFTakasStokDurum>(
            nullptr, {QStringLiteral("CariId"), cari, QStringLiteral("TakasServicePointer"), quintptr(&acik)});
        QVERIFY(showActive(w.get()));
        // One text per row, "name:received/given/difference", from columns 0 to 3 of the model.
        auto urunler = [&] {
            QStringList l;
            for (int r = 0; r < w->StokDurumlari()->rowCount(); ++r)
                l << QStringLiteral("%1:%2/%3/%4")
                         .arg(w->StokDurumlari()->Value(r, 0).toString())
                         .arg(w->StokDurumlari()->Value(r, 1).toDouble())
                         .arg(w->StokDurumlari()->Value(r, 2).toDouble())
                         .arg(w->StokDurumlari()->Value(r, 3).toDouble());
            return l.join(u',');
        };
        // After the two products hesap() raised the counter once more. With n = 12 here the
        // products are number 10 and number 11.
        const QString adA = QStringLiteral("TAKAS İLAÇ %1").arg(n - 2), adB = QStringLiteral("TAKAS İLAÇ %1").arg(n - 1);
        QTRY_COMPARE_WITH_TIMEOUT(urunler(), adA + QStringLiteral(":3/1/2"), 5000);
        QVERIFY(w->chkUzlasGosterme()->isChecked() && w->chkFarkiSifirGosterme()->isChecked());
        // Three packs in and one out leave 2, written "2,00" in the Turkish locale. Price and date
        // are those urun() stored.
        QCOMPARE(w->lblMevcut()->text(), QLocale(QLocale::Turkish).toString(2.0, 'f', 2));
        QCOMPARE(w->lblFiyat()->text(), Tools::CurrToStrF(10));
        QCOMPARE(w->lblDegismeTarihi()->text(), QStringLiteral("01.01.2026"));
        // Showing differences of 0 changes nothing yet, because the other box still leaves the
        // reconciled goods out of the count.
        QTest::mouseClick(w->chkFarkiSifirGosterme(), Qt::LeftButton);
        QCOMPARE(urunler(), adA + QStringLiteral(":3/1/2"));
        // With both boxes clear the second product appears as 2/2/0.
        QTest::mouseClick(w->chkUzlasGosterme(), Qt::LeftButton);
        QCOMPARE(urunler().split(u',').size(), 2);
        QVERIFY(urunler().contains(adB + QStringLiteral(":2/2/0")));
        // Reconciled goods are still counted, but the second product's difference of 0 hides it
        // again. The two boxes are thus tested alone and together.
        QTest::mouseClick(w->chkFarkiSifirGosterme(), Qt::LeftButton);
        QCOMPARE(urunler(), adA + QStringLiteral(":3/1/2"));
    }
};

QTEST_MAIN(TestTakasPencereleri)
#include "tst_takaspencereleri.moc"
