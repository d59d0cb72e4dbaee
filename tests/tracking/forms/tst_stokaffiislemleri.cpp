// The stock amnesty window on a real database against the local
// drug-tracking stand-in: its tabs and captions, a CSV list compared into the
// three lists with the summary, three deactivations of which ITS accepts two
// (two rows leave the list, result files of two and one rows, the message
// naming both, the refused pack in the result window), the owed-drug
// marking by dates, the status query writing without marking on the swap
// list, the cancel tab's scanning and its own "Sistemden Çıkarma(10)", the
// export of an empty list and what each tab enables.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"
#include "tests/tracking/ItsStandin.h"
#include "tests/tracking/forms/ItsSonucCevabi.h"
#include "tests/ui/GridTestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "data/AppManager.h"
#include "stock/TabloOkuyucu.h"
#include "stock/TakipIstemcileri.h"
#include "tracking/StokAffi.h"
#include "tracking/forms/FITSSonuc2.h"
#include "tests/ui/GridTestSupport.h"
#include "tracking/forms/FStokAffiIslemleri.h"
#include "tracking/forms/StokAffiEldekiKarekod.h"
#include "ui/FRepoHareket.h"
#include "ui/GridModel.h"
#include "ui/WindowRegistry.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

using namespace kalmora::test;
using W = TFStokAffiIslemleri;
using StokAffi::TSatir;

namespace {

// A document window of the registry that notes what it was opened with.
class TFBelgeStandin : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int LoadStokHareketId MEMBER LoadStokHareketId)
public:
    // The title is what the dialog expectation in compareAndDeactivate looks for, so the two texts
    // must stay equal.
    explicit TFBelgeStandin(QWidget *aOwner) : TFRepoHareket(aOwner) { setWindowTitle(QStringLiteral("Belge Standı")); }
    void NewEntity() override {}
    // Loads nothing and just notes the id, so the test needs no real document window.
    void LoadEntity(int aId) override { Acilan = aId; }
    // Exposed as a property, so it can be set by name without knowing this type. The -1 shows that
    // nobody set it, and the test's check for a value above 0 would catch that.
    int LoadStokHareketId = -1;
    // Static because the window is created by the registry's factory and may be gone by the time
    // the test reads the id.
    static inline int Acilan = 0;
};

} // namespace

// The tests share seven packs that initTestCase seeds once, and liste() writes a CSV naming the
// same seven. Six of them were issued and belong on one of the three comparison lists; WS1 is
// still in stock and belongs on none. Each test builds its own window and none of them seeds
// again, so a change to the packs or their order touches several tests. Message boxes and
// questions are recorded by TRecordedInteraction, while real windows are answered through
// TDialogAnswers.
class tst_StokAffiIslemleri : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    TItsStandin m_its;
    // Holds the CSV list and also serves as the application path. The directory is deleted
    // together with this object.
    QTemporaryDir m_dir;
    THookRegistrations m_istemci;
    // Numbers the product names in order of seeding. cancelTab expects "AFFI PENCERE 1" for WP1,
    // so WP1 has to be seeded first.
    int n = 0;

    // A serial of a new product: bought, then (aCikis > 0) issued by a document of that kind.
    void seri(const QString &aBarkod, const QString &aSeriNo, int aCikis, const QDate &aGun = QDate(2026, 11, 1))
    {
        const QDateTime t(aGun, QTime(10, 0));
        const int stok = d.Urun(aBarkod, QStringLiteral("AFFI PENCERE %1").arg(++n));
        // With aCikis 0 the serial is in stock and its last place is 1. Otherwise it counts as
        // gone and carries the kind of the issuing document.
        const int s = d.Seri(stok, aSeriNo, aCikis ? smdtCikmis : smdtStokta, aCikis ? aCikis : 1,
                             QDateTime(QDate(2029, 1, 31), QTime()), QStringLiteral("L1"), {{"BARKOD", aBarkod}});
        // The purchase is dated five days before the issue, so the movements lie in a plausible
        // order: by default 27 October and then 1 November 2026.
        const int alis = d.Fis(sftAlisFaturasi, t.addDays(-5));
        d.SeriHareket(s, d.Hareket(alis, stok, sftAlisFaturasi, 1, 1, t.addDays(-5)), sftAlisFaturasi, 1);
        // Skipped for WS1, which leaves it with the purchase as its one movement. The issue is
        // written with 2 where the purchase has 1.
        if (aCikis) {
            const int fis = d.Fis(aCikis, t);
            d.SeriHareket(s, d.Hareket(fis, stok, aCikis, 2, 1, t), aCikis, 2);
        }
    }
    QString liste()
    {
        // The name matters: the window takes its base for the result files and the date of the
        // list from it.
        const QString yol = m_dir.filePath(QStringLiteral("ITSLISTE_20261201_7.csv"));
        QFile f(yol);
        // An empty path makes Karsilastir ask for a list, so a file that cannot be written shows
        // up as failed comparisons in the caller.
        if (!f.open(QIODevice::WriteOnly))
            return {};
        // The GTIN column has 14 digits with a leading 0, while the products are stored with 13.
        // The comparison has to bridge the two forms.
        QByteArray b = "GTIN;SN;BN;URUN;XD;KAREKOD\n";
        for (const auto &[gtin, sn] : std::vector<std::pair<QByteArray, QByteArray>>{{"08691100000011", "WP1"},
                                                                                      {"08691100000028", "HWP2"},
                                                                                      {"08691100000035", "WP3"},
                                                                                      {"08691100000042", "WT1"},
                                                                                      {"08691100000059", "WB1"},
                                                                                      {"08691100000066", "WB2"},
                                                                                      {"08691100000073", "WS1"}})
            b += gtin + ';' + sn + ";L1;AFFI İLACI;2029-01-31;01" + gtin + "21" + sn + "\n";
        // The file is flushed and closed when f goes out of scope at the return, so it is complete
        // before the caller uses the path.
        f.write(b);
        return yol;
    }
    static QStringList seriler(const W &w, W::TListe l)
    {
        // Gives the rows the grid shows, which can be fewer than Liste(l) holds.
        QStringList r;
        for (int row = 0; row < w.Model(l)->rowCount(); ++row)
            r << w.Model(l)->FieldValue(row, QStringLiteral("SeriNo")).toString();
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_its.Hazir(), "openssl could not make the test certificate");
        m_db.Open();
        d.OpenOn(m_db.db);
        // Set before a window is built, so files placed relative to the application path land in
        // the temporary directory.
        TAppManager::GetInstance().SetApplicationPath(m_dir.path() + u'/');
        // Makes a new client on each call, as both factories hand over ownership through a
        // unique_ptr.
        const auto istemci = [this]() -> std::unique_ptr<IItsIslemleriService> { return m_its.Istemci(); };
        m_istemci << TakipIstemcileri::ItsIslemleriServiceFactory.Install(istemci);
        m_istemci << StokAffi::ArkaPlanIstemcisi.Install(istemci);
        // The issuing document decides the list: retail sale, prescription sale and wastage go to
        // deactivation, the swap to the second list and owed drugs to the third.
        seri(QStringLiteral("8691100000011"), QStringLiteral("WP1"), sftPerakendeSatis);
        seri(QStringLiteral("8691100000028"), QStringLiteral("HWP2"), sftReceteliSatis);
        seri(QStringLiteral("8691100000035"), QStringLiteral("WP3"), sftZayiat);
        seri(QStringLiteral("8691100000042"), QStringLiteral("WT1"), sftTakas);
        // WB1 was issued in May 2023 and WB2 in November 2026. The two lie on either side of 1
        // January 2025, the end date used for marking later.
        seri(QStringLiteral("8691100000059"), QStringLiteral("WB1"), sftBorcIlac, QDate(2023, 5, 4));
        seri(QStringLiteral("8691100000066"), QStringLiteral("WB2"), sftBorcIlac, QDate(2026, 11, 2));
        seri(QStringLiteral("8691100000073"), QStringLiteral("WS1"), 0);
    }
    void cleanupTestCase()
    {
        // The client factories are withdrawn while the database is still open.
        m_istemci.Reset();
        d.Close();
        m_db.Close();
    }
    void init() { m_its.Baslat(); }
    void cleanup()
    {
        closeShownWindows();
        m_its.Durdur();
    }

    void tabsAndCaptions()
    {
        W w;
        QVERIFY(showActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Stok Affı İşlemleri"));
        QStringList sekmeler;
        for (int i = 0; i < w.pgStokKontol()->count(); ++i)
            sekmeler << w.pgStokKontol()->tabText(i);
        QCOMPARE(sekmeler, (QStringList{"&Otomatik deaktivasyon gönderilecekler", "Takas ve İade Çıkışları", "Borç İlaç Çıkışı",
                                        "&Its Onay Alınmamış Eldeki Karekodlar", "Stok Affı İşlemleri Deaktivasyon İptal"}));
        // The fourth tab hosts the in-hand serials widget itself, so that widget's own behaviour
        // is not repeated here.
        QVERIFY(w.pgStokKontol()->widget(3)->isAncestorOf(w.EldekiKarekod()));
        QStringList basliklar;
        for (const auto &c : w.Model(W::lDeaktivasyon)->Columns())
            if (c.Visible)
                basliklar << c.Caption;
        QCOMPARE(basliklar, (QStringList{"Barkod", "Ürün Adı", "Miad Tarihi", "Karekod", "Durum", "Tarih"}));
        // The three comparison lists share one layout: what the ITS list says on the left, what
        // the pharmacy's own records say on the right. The cancel list compares nothing and has no
        // bands.
        for (const W::TListe l : {W::lDeaktivasyon, W::lTakasIade, W::lBorcIlac})
            QCOMPARE(kalmora::test::bandsShown(w.Grid(l)),
                     (QStringList{"ITS Listesi: Barkod, Ürün Adı, Miad Tarihi, Karekod", "Norvik: Durum, Tarih"}));
        QVERIFY(w.Grid(W::lDIptal)->Bands().isEmpty());
        basliklar.clear();
        for (const auto &c : w.Model(W::lDIptal)->Columns())
            if (c.Visible)
                basliklar << c.Caption;
        QCOMPARE(basliklar, (QStringList{"Barkod", "Seri No", "Parti No", "Ürün Adı", "Miad Tarihi", "Karekod"}));
        QCOMPARE(w.dedBasTarih()->Date(), QDate(1990, 1, 1));
        // The default end is 1 January of the previous year. On 15 June 2026, going back twelve
        // months gives 2025 and so 1 January 2025.
        QCOMPARE(w.dedBitTarih()->Date(), QDate(QDate::currentDate().addMonths(-12).year(), 1, 1));

        // What each tab enables.
        for (const char *ad : {"btnDeaktivasyon", "btnImha", "btnZaiyat", "btnSistemdenCikarma", "btnITSSatisOnay"})
            QVERIFY(!w.Dugme(QString::fromLatin1(ad))->isEnabled());
        // The two check boxes release different buttons: this one the notifications such as
        // btnImha, chckItsOnay the two sale confirmations. Each is cleared again before the next
        // check so that their effects do not mix.
        w.chckOnay()->setChecked(true);
        QVERIFY(w.Dugme(QStringLiteral("btnImha"))->isEnabled());
        QVERIFY(!w.Dugme(QStringLiteral("btnITSSatisOnay"))->isEnabled());
        w.chckOnay()->setChecked(false);
        QVERIFY(!w.Dugme(QStringLiteral("btnImha"))->isEnabled());
        w.chckItsOnay()->setChecked(true);
        QVERIFY(w.Dugme(QStringLiteral("btnITSSatisOnay"))->isEnabled());
        QVERIFY(w.Dugme(QStringLiteral("btnITSSatisOnay1"))->isEnabled());
        QVERIFY(!w.Dugme(QStringLiteral("btnZaiyat"))->isEnabled());
        w.chckItsOnay()->setChecked(false);
        QVERIFY(!w.Dugme(QStringLiteral("btnITSSatisOnay1"))->isEnabled());
        // isVisibleTo asks whether the button would show if the window did, so it reflects the
        // button's own state on the tab.
        QVERIFY(w.Dugme(QStringLiteral("btnSistemdenCikarma"))->isVisibleTo(&w));
        w.pgStokKontol()->setCurrentIndex(1);
        QVERIFY(!w.Dugme(QStringLiteral("btnSistemdenCikarma"))->isVisibleTo(&w));
        // The in-hand tab reports with its own button, so the shared panel and the status query
        // are switched off on it.
        w.pgStokKontol()->setCurrentIndex(3);
        QVERIFY(!w.pnlDeaktivasyon()->isEnabled());
        QVERIFY(!w.Eylem(QStringLiteral("btnItsKontrol"))->isEnabled());
        QCOMPARE(w.Eylem(QStringLiteral("btnKarekodKopyala"))->text(), QStringLiteral("Barkod Kopyala"));
        // Coming from the in-hand tab, this also proves that the panel is enabled again and the
        // action gets its other caption back.
        w.pgStokKontol()->setCurrentIndex(4);
        QVERIFY(w.pnlDeaktivasyon()->isEnabled());
        QVERIFY(!w.Eylem(QStringLiteral("btnHareketinYeriniGoster"))->isVisible());
        QCOMPARE(w.Eylem(QStringLiteral("btnKarekodKopyala"))->text(), QStringLiteral("Karekod Kopyala"));

        // Nothing compared: no file, and an empty list has nothing to export.
        TRecordedInteraction kayit;
        w.Karsilastir(QString());
        // The export works on the current tab, so the test leaves the cancel tab first to meet the
        // empty deactivation list.
        w.pgStokKontol()->setCurrentIndex(0);
        w.btnExcelClick();
        // A recorded message is the title, a bar and the text. The list holds both in the order
        // they were raised.
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                 (QStringList{"Bilgi|Its Karekod Listesi Seçiniz...", "Bilgi|Yazdırılacak kayıt bulunamadı"}));
    }

    void compareAndDeactivate()
    {
        W w;
        QVERIFY(showActive(&w));
        w.bedtDosyaSec()->setText(liste());
        w.Karsilastir(w.bedtDosyaSec()->text());
        QCOMPARE(w.xlsDosyaAdi(), QStringLiteral("ITSLISTE_20261201_7"));
        // The name says 1 December 2026 and the expected date is the day before: the list
        // describes the state at the end of 30 November.
        QCOMPARE(w.xlsDosyaTarihi(), QDate(2026, 11, 30));
        // The packs keep the order of the file. WS1 is in the file too but still in stock, so it
        // appears on none of the lists.
        QCOMPARE(seriler(w, W::lDeaktivasyon), (QStringList{"WP1", "HWP2", "WP3"}));
        QCOMPARE(seriler(w, W::lTakasIade), (QStringList{"WT1"}));
        QCOMPARE(seriler(w, W::lBorcIlac), (QStringList{"WB1", "WB2"}));
        QCOMPARE(w.Model(W::lDeaktivasyon)->FieldValue(0, QStringLiteral("NorvikDurumuStr")).toString(),
                 QStringLiteral("Perakende Satış"));
        // Seven packs in the file less WS1 give 6, which is 3 + 1 + 2 over the three lists.
        QCOMPARE(w.Etiket(QStringLiteral("lblStokSayi"))->text(),
                 QStringLiteral("Stoklarınızda Olmayıp ITS de Üzerinizde Kayıtlı Gözüken Karekod Sayısı : 6"));
        // Just the beginning is compared, as the total depends on whatever else the database has
        // in stock.
        QVERIFY(w.Etiket(QStringLiteral("lblStokSayi2"))
                    ->text()
                    .startsWith(QStringLiteral("Eczane Stoklarınızda Bulunan Toplam Karekod Sayısı : ")));
        QVERIFY(w.Etiket(QStringLiteral("lblTarih"))->text().endsWith(QStringLiteral(" itibariyle ; ")));

        // "Excele Kaydet": the tab's rows with the grid's captions.
        {
            TRecordedInteraction kayit;
            w.Eylem(QStringLiteral("btnExcel"))->trigger();
            // The export is named after the compared list plus a suffix for the tab.
            const QString yol = QDir(w.SonucKlasoru()).filePath(QStringLiteral("ITSLISTE_20261201_7_Deaktivasyon.xlsx"));
            QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Bilgi|Liste başarıyla \"") + QDir::toNativeSeparators(yol)
                                 + QStringLiteral("\" kaydedildi.")});
            const QList<QStringList> t = TabloOkuyucu::IlkSayfa(yol);
            // One heading row and the three packs.
            QCOMPARE(t.size(), 4);
            QCOMPARE(t.at(0), (QStringList{"Barkod", "Ürün Adı", "Miad Tarihi", "Karekod", "Durum", "Tarih"}));
            // The 13-digit barcode is exported although the list gave 14 digits.
            QCOMPARE(t.at(1).at(0), QStringLiteral("8691100000011"));
            QCOMPARE(t.at(1).at(4), QStringLiteral("Perakende Satış"));
        }
        // Nothing selected: the warning, nothing sent.
        {
            TRecordedInteraction kayit;
            kayit.Record->Answers = {mrYes};
            // The box must be ticked first: click() on a disabled button does nothing, and the
            // warning would not appear.
            w.chckOnay()->setChecked(true);
            w.Dugme(QStringLiteral("btnDeaktivasyon"))->click();
            QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|ITS ye gönderilecek kayıt bulunamadı.\r\nİlaç Seçmelisiniz!")});
            QVERIFY(m_its.Yollar().isEmpty());
        }
        // Declined: nothing sent either.
        w.Eylem(QStringLiteral("btnSelectAll"))->trigger();
        // The three marks stay through the declined question below, and the deactivation after it
        // relies on them without selecting again.
        QCOMPARE(w.Model(W::lDeaktivasyon)->MarkCount(), 3);
        {
            TRecordedInteraction kayit;
            // The button differs from the one used later, but they share the question, so a No
            // must stop it before the first request.
            kayit.Record->Answers = {mrNo};
            w.Dugme(QStringLiteral("btnImha"))->click();
            QCOMPARE(kayit.Record->Texts(QStringLiteral("question")),
                     QStringList{QStringLiteral("Onay|Seçili karekodlarınız için İmha Bildirimi yapılacaktır.\r\n Bu işlemin "
                                                "geri dönüşü yoktur.Devam etmek istiyor musunuz?")});
            QVERIFY(m_its.Yollar().isEmpty());
        }
        // Three deactivations, ITS refuses one.
        TRecordedInteraction kayit;
        kayit.Record->Answers = {mrYes};
        QString rapor;
        TDialogAnswers pencereler;
        // Registered before the click, because the result window for the refused pack opens
        // modally inside it.
        ItsSonucunuOku(pencereler, rapor);
        w.Dugme(QStringLiteral("btnDeaktivasyon"))->click();
        QVERIFY(pencereler.allAnswered());
        // The three packs travel in one request, and the answer then settles them one by one.
        QCOMPARE(m_its.Yollar(), QStringList{QStringLiteral("/deaktivasyon")});
        // WP1 and WP3 were accepted and leave the list. HWP2 was refused and stays for another
        // try.
        QCOMPARE(seriler(w, W::lDeaktivasyon), QStringList{QStringLiteral("HWP2")});
        QVERIFY2(rapor.startsWith(QStringLiteral("8691100000028 - AFFI İLACI - HWP2 - ")), qPrintable(rapor));
        const QStringList mesajlar = kayit.Record->Texts(QStringLiteral("message"));
        QCOMPARE(mesajlar.size(), 1);
        QVERIFY2(mesajlar.first().startsWith(QStringLiteral("Bilgi|Deaktivasyonu alınmış olan karekod sayısı : 2\r\n"
                                                            "Deaktivasyonu alınmamış olan karekod sayısı : 1")),
                 qPrintable(mesajlar.first()));
        const QDir klasor(w.SonucKlasoru());
        // The wildcard covers the part of the file name that the test cannot foresee. The two
        // patterns differ in their endings, so neither catches the other's file.
        const QStringList alinan = klasor.entryList({QStringLiteral("ITSLISTE_20261201_7_*_OnayAlinan.xlsx")});
        const QStringList alinamayan = klasor.entryList({QStringLiteral("ITSLISTE_20261201_7_*_OnayAlinamayan.xlsx")});
        QCOMPARE(alinan.size(), 1);
        QCOMPARE(alinamayan.size(), 1);
        // Heading plus two accepted packs gives 3 rows; the file of refused packs has the heading
        // and one, so 2.
        QCOMPARE(TabloOkuyucu::IlkSayfa(klasor.filePath(alinan.first())).size(), 3);
        QCOMPARE(TabloOkuyucu::IlkSayfa(klasor.filePath(alinamayan.first())).size(), 2);
        QVERIFY(mesajlar.first().contains(alinan.first() + QStringLiteral(" olarak kaydedildi")));
        QVERIFY(mesajlar.first().contains(alinamayan.first() + QStringLiteral(" olarak kaydedildi")));

        // The owed-drug list: "İşaretle" with the window's dates marks the old one only.
        w.pgStokKontol()->setCurrentIndex(2);
        // A fixed end date keeps the result independent of the day of the run. With the default, a
        // run in 2028 would reach to 1 January 2027 and mark WB2 of 2 November 2026 as well.
        w.dedBitTarih()->SetDate(QDate(2025, 1, 1));
        w.Dugme(QStringLiteral("btnIsaretle"))->click();
        const QList<int> isaretli = w.Model(W::lBorcIlac)->MarkedRows();
        QCOMPARE(isaretli.size(), 1);
        QCOMPARE(w.Model(W::lBorcIlac)->FieldValue(isaretli.first(), QStringLiteral("SeriNo")).toString(),
                 QStringLiteral("WB1"));

        // "Hareketin Fişini Göster" opens the focused row's owed-drug document at its line.
        {
            THookRegistration kayit = TWindowRegistry::Instance().Install(QStringLiteral("TFBorcIlac"),
                                                                          PencereFabrikasi<TFBelgeStandin>());
            w.Grid(W::lBorcIlac)->setCurrentIndex(w.Model(W::lBorcIlac)->index(isaretli.first(), 1));
            // Column 0 of the model holds the position in Liste, since grid rows and list
            // positions need not agree. Indexing Liste with the grid row could pick another pack.
            const TSatir &s = w.Liste(W::lBorcIlac).at(size_t(w.Model(W::lBorcIlac)->Value(isaretli.first(), 0).toInt()));
            int hareket = 0;
            TDialogAnswers belge;
            // Runs while the document window is open. The line id is copied out here because the
            // form may not outlive the dialog.
            belge.expect(QStringLiteral("Belge Standı"), QString(), [&hareket](QWidget *aDialog) {
                // The dialog handed over may be the form itself or a frame around it, so both
                // cases are tried.
                auto *form = qobject_cast<TFBelgeStandin *>(aDialog);
                if (!form)
                    form = aDialog->findChild<TFBelgeStandin *>();
                QVERIFY(form);
                hareket = form->LoadStokHareketId;
                // Ends the modal window; without it the trigger below would not return.
                form->SetModalResult(2);
            });
            w.Eylem(QStringLiteral("btnHareketinYeriniGoster"))->trigger();
            QVERIFY(belge.allAnswered());
            // The window must receive both ids: the document to load and the line inside it to
            // stand on.
            QCOMPARE(TFBelgeStandin::Acilan, s.NorvikStokFisId);
            QCOMPARE(hareket, s.NorvikStokHarId);
            QVERIFY(hareket > 0);
        }

        // The status query of the swap list writes ITS's text and marks nothing.
        sunucu().setResponder(QStringLiteral("/islem"), [](const QByteArray &aGovde) {
            // Echoes gtin and sn of each product in the request, so the answer can be matched to
            // its pack whatever was asked. All get the same code.
            QJsonArray cevap;
            for (const QJsonValue &v : ItsUrunleri(aGovde)) {
                const QJsonObject p = v.toObject();
                cevap.append(QJsonObject{{"gtin", p.value(QLatin1String("gtin"))}, {"sn", p.value(QLatin1String("sn"))},
                                         {"uc", 10204}});
            }
            return CannedServer::Answer{200, QJsonDocument(QJsonObject{{"productList", cevap}}).toJson(QJsonDocument::Compact)};
        });
        w.pgStokKontol()->setCurrentIndex(1);
        w.Eylem(QStringLiteral("btnItsKontrol"))->trigger();
        QCOMPARE(seriler(w, W::lTakasIade), QStringList{QStringLiteral("WT1")});
        QVERIFY(!w.Liste(W::lTakasIade).front().ITSDurumStr.isEmpty());
        // isBildirim is what takes a row off a list, so it must stay false here although ITS has
        // answered.
        QVERIFY(!w.Liste(W::lTakasIade).front().isBildirim);
        // On the deactivation list the same answer takes the pack off.
        w.pgStokKontol()->setCurrentIndex(0);
        // The responder set above still answers. HWP2, the one pack left here, gets the same code
        // as WT1 but is taken off.
        w.Eylem(QStringLiteral("btnItsKontrol"))->trigger();
        QVERIFY(seriler(w, W::lDeaktivasyon).isEmpty());
        // The count shown falls to 0 with this list, although WT1 is still on the swap list.
        QCOMPARE(w.Etiket(QStringLiteral("lblStokSayi"))->text(),
                 QStringLiteral("Stoklarınızda Olmayıp ITS de Üzerinizde Kayıtlı Gözüken Karekod Sayısı : 0"));
    }

    // ITS down: every pack refused with the transport's message in the
    // result window, none leaves the list, only the refused file is named.
    void itsDownShowsTheError()
    {
        W w;
        QVERIFY(showActive(&w));
        w.Karsilastir(liste());
        // Three rows again, although compareAndDeactivate had two of them accepted: a new window
        // starts from the file and does not carry over what an earlier one settled.
        QCOMPARE(w.Model(W::lDeaktivasyon)->rowCount(), 3);
        // Stopped after the comparison and before the click, so the failure falls on the sending
        // alone.
        m_its.Durdur();
        w.Eylem(QStringLiteral("btnSelectAll"))->trigger();
        w.chckOnay()->setChecked(true);
        TRecordedInteraction kayit;
        kayit.Record->Answers = {mrYes};
        QString rapor;
        TDialogAnswers pencereler;
        ItsSonucunuOku(pencereler, rapor);
        w.Dugme(QStringLiteral("btnZaiyat"))->click();
        QVERIFY(pencereler.allAnswered());
        QCOMPARE(w.Model(W::lDeaktivasyon)->rowCount(), 3);
        // Goes through Liste and not the grid, so a pack wrongly taken as reported would be found
        // even if it were hidden.
        for (const auto &s : w.Liste(W::lDeaktivasyon))
            QVERIFY(!s.isBildirim);
        const QStringList satirlar = rapor.split(u'\n');
        // This window writes one line per pack with no heading, so three packs give exactly three
        // lines.
        QCOMPARE(satirlar.size(), 3);
        for (const QString &s : satirlar)
            QVERIFY2(s.contains(QStringLiteral("İTS servisine bağlanılamadı")), qPrintable(s));
        const QStringList mesajlar = kayit.Record->Texts(QStringLiteral("message"));
        QCOMPARE(mesajlar.size(), 1);
        // The counts still add up to the three packs sent: 0 accepted and 3 refused.
        QVERIFY2(mesajlar.first().startsWith(QStringLiteral("Bilgi|Zaiyat alınmış olan karekod sayısı : 0\r\n"
                                                            "Zaiyat alınmamış olan karekod sayısı : 3")),
                 qPrintable(mesajlar.first()));
        // The two spaces before "karekodlar" belong to the expected text. With a single space this
        // negative check would pass without proving anything.
        QVERIFY(!mesajlar.first().contains(QStringLiteral("Zaiyat alınmış  karekodlar ")));
        QVERIFY(mesajlar.first().contains(QStringLiteral("Zaiyat alınmamış  karekodlar ")));
    }

    // The cancel tab: a scan twice gives one row; its own "Sistemden
    // Çıkarma(10)" sends the selected rows with the reason 10.
    void cancelTab()
    {
        W w;
        QVERIFY(showActive(&w));
        w.pgStokKontol()->setCurrentIndex(4);
        for (int i = 0; i < 2; ++i) {
            // A GS1 DataMatrix scan: the prefix ]d2, then 01 with the GTIN 08691100000011, 21 with
            // the serial WP1 closed by the group separator, 17 with the expiry 290131 and 10 with
            // the batch L1.
            w.edtKarekod()->setText(QStringLiteral("]d2010869110000001121WP1\u001D1729013110L1"));
            QTest::keyClick(w.edtKarekod(), Qt::Key_Return);
        }
        // An emptied box lets the next scan start afresh; otherwise the second text would be
        // appended to the first.
        QVERIFY(w.edtKarekod()->text().isEmpty());
        QCOMPARE(seriler(w, W::lDIptal), QStringList{QStringLiteral("WP1")});
        // No list was compared in this window, so the name can only come from the product found in
        // the database.
        QCOMPARE(w.Model(W::lDIptal)->FieldValue(0, QStringLiteral("UrunAdi")).toString(), QStringLiteral("AFFI PENCERE 1"));
        w.Eylem(QStringLiteral("btnSelectAll"))->trigger();
        TRecordedInteraction kayit;
        kayit.Record->Answers = {mrYes};
        // Clicked without ticking either check box, so this button does not depend on them as
        // those on the shared panel do.
        w.Dugme(QStringLiteral("btnITSSistemdenCikarma"))->click();
        QCOMPARE(m_its.Yollar(), QStringList{QStringLiteral("/deaktivasyon")});
        // The log keeps the body as the second part of a pair. The reason is sent as text, so "10"
        // is compared as a string.
        QCOMPARE(QJsonDocument::fromJson(m_its.server().requestLog().last().second).object().value(QLatin1String("ds")).toString(),
                 QStringLiteral("10"));
        QVERIFY(seriler(w, W::lDIptal).isEmpty());
        const QStringList mesajlar = kayit.Record->Texts(QStringLiteral("message"));
        QCOMPARE(mesajlar.size(), 1);
        // Every pack accepted: only the file of accepted packs is named.
        QVERIFY(mesajlar.first().contains(QStringLiteral("Sistemden çıkarılmış  karekodlar ")));
        QVERIFY(!mesajlar.first().contains(QStringLiteral("Sistemden çıkarılamamış  karekodlar ")));

        // " Listeyi Temizle" after its question.
        kayit.Record->Answers = {mrYes};
        // This scan lacks the ]d2 prefix, which shows that a code is accepted with or without it.
        w.edtKarekod()->setText(QStringLiteral("010869110000002821HWP2\u001D1729013110L1"));
        QTest::keyClick(w.edtKarekod(), Qt::Key_Return);
        // Two, although the grid was empty before this scan: the accepted WP1 is no longer shown
        // but stays in Liste, and HWP2 joins it.
        QCOMPARE(w.Liste(W::lDIptal).size(), size_t(2));
        w.Dugme(QStringLiteral("btnTemizle"))->click();
        // Clearing empties the list itself, so the hidden WP1 goes along with the visible HWP2.
        QVERIFY(w.Liste(W::lDIptal).empty());
    }

private:
    CannedServer &sunucu() { return m_its.server(); }
};

QTEST_MAIN(tst_StokAffiIslemleri)
#include "tst_stokaffiislemleri.moc"
