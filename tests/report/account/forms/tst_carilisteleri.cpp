// The account and user-audit report screens on a small pharmacy: each
// opened from its menu item (its right code), its rows under their
// captions and printed with its default design; the balance filters, the
// account menu's keys (-1 on an empty grid), setting only the shown idle
// cards passive, the payment reminder with no open movement, the movement
// list's two shapes with the due dates, the issued invoices' text order and
// the audit's newest-first order.

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "main/MainMenu.h"
#include "report/account/forms/FCariRapor_GelenFaturalarListesi.h"
#include "report/account/forms/FCariRapor_HareketGormeyenlerListesi.h"
#include "report/account/forms/FCariRapor_HareketlerListesi.h"
#include "report/account/forms/FCariRapor_KesilenFaturalarListesi.h"
#include "report/account/forms/FCariRapor_SonDurumListesi.h"
#include "report/account/forms/FKasaRapor.h"
#include "report/account/forms/FKullaniciTakipRapor.h"
#include "report/account/forms/HesapRaporPencereleri.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/report/stock/forms/StokRaporEkraniAraclari.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace ApplicationConsts;
using namespace kalmora::test;

// Drives each report screen as a user would, by setting its filters by object name, running the
// report and then reading dsMain, the grid or the printed PDF text. All slots share one database,
// opened and filled in initTestCase, and Qt Test runs them in declaration order. That order
// matters: vadeDetaylari inserts the invoice that gelenFaturalar lists, and its extra credit note
// for the wholesaler would break the exact list in hareketListesi if it came earlier. A slot that
// changes shared rows for its own purpose, as pasifYap does, puts them back.
class TestCariListeleri : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    // Holds the window registrations made in initTestCase. menudenAcilis can create screens by
    // class name only while they are held, so they are reset in cleanupTestCase and not before.
    THookRegistrations hesap;
    int depo = 0, eczane = 0, ayse = 0, bekir = 0, bos1 = 0, bos2 = 0;
    // Yesterday at 10:00, set once in initTestCase. The fixture's movements are dated relative to
    // it, and the cash desk's period starts on its date.
    QDateTime dun;

    // Inserts one account movement. The direction yon decides the amount columns: 1 fills BORC and
    // makes FARK positive, 2 fills ALACAK and makes FARK negative. A card payment of 15 with yon 2
    // therefore gives BORC 0, ALACAK 15 and FARK -15, so that summing FARK over a card gives its
    // balance with debit as the positive side. kapali takes "T" for a closed movement and "F" for
    // an open one.
    void Hareket(int cari, int tip, int yon, const QDateTime &t, double tutar, const QVariant &fis = {},
                 const QString &kapali = QStringLiteral("F"), int pos = 0)
    {
        // The ID comes from the fixture's shared counter, which the other inserts of this test
        // also advance, so rows of different tables never compete for a number. CREATION_TIME gets
        // the movement's own time, not the time of the run.
        QVariantMap r{{"ID", ++o.d.nextId}, {"ROW_VERSION", 1}, {"FIS_TIPI", tip}, {"HAREKET_TIPI", yon},
                      {"ISLEM_TARIHI", t}, {"TUTAR", tutar}, {"CARI_ID", cari}, {"BORC", yon == 1 ? tutar : 0.0},
                      {"ALACAK", yon == 2 ? tutar : 0.0}, {"FARK", yon == 1 ? tutar : -tutar}, {"KAPALI", kapali},
                      {"CREATION_TIME", t}, {"BANKA_POS_NO", pos}};
        // Without a document the key is left out of the map altogether, so the insert does not
        // mention STOK_FIS_ID.
        if (fis.isValid())
            r.insert("STOK_FIS_ID", fis);
        o.d.w->insert(QStringLiteral("CKBHAREKET"), r);
    }
    // Captions of the columns the grid does not hide, in the model's order. The same index k is
    // used for the model's column and the grid's column, so the two must stay aligned. A column
    // that is only moved on screen would not change the result.
    static QStringList gorunenBasliklar(TFRepoRaporFiltre &e)
    {
        QStringList r;
        const auto &kolonlar = e.dsMain->Columns();
        for (int k = 0; k < kolonlar.size(); ++k)
            if (!e.MasterGrid->isColumnHidden(k))
                r << kolonlar.at(k).Caption;
        return r;
    }
    // Reads one value of the global context list as text. cariMenusu uses it to see what the popup
    // menu wrote, so numbers are compared there as strings such as "-1".
    static QString deger(const char *anahtar) { return GlobalContextList().Values(QLatin1String(anahtar)); }

private slots:
    // Runs once before the other slots. The database has to be open before anything is inserted,
    // and the parameters are set before the first screen is created, because the screens build
    // columns and combo items from them.
    void initTestCase()
    {
        o.Open();
        hesap = HesapRaporPencereleri::Register();
        for (const char *b : {"TFCariRapor_SonDurumListesi", "TFCariRapor_HareketGormeyenlerListesi",
                              "TFCariRapor_HareketlerListesi", "TFCariRapor_GelenFaturalarListesi",
                              "TFCariRapor_KesilenFaturalarListesi", "TFKullaniciTakipRapor", "TFKasaRapor"})
            raporfx::TEkranOrtami::Tasarimlar(QLatin1String(b));
        // These parameters decide what later slots expect. The rates 10 and 20 give the captions
        // "Kdv Tutarı %10" and "Kdv Matrahı %20", while the zero rates must produce no column.
        TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleriniYukle();
        QVERIFY(p);
        p->Kdv1 = 10;
        p->Kdv2 = 20;
        for (double *k : {&p->Kdv3, &p->Kdv4, &p->Kdv5, &p->Kdv6, &p->Kdv7})
            *k = 0;
        // Only POS 1 and POS 3 get a name. The gap at 2 is deliberate test data: the combo then
        // offers "Hepsi", "ZİRAAT", "HALK", so that index 2 stands for POS number 3 and a screen
        // that took the index for the number would fail.
        p->BankaPosAdi1 = QStringLiteral("ZİRAAT");
        p->BankaPosAdi2.clear();
        p->BankaPosAdi3 = QStringLiteral("HALK");
        p->BankaPosAdi4.clear();
        p->BankaPosAdi5.clear();
        dun = QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0));
        // The second argument is the card's group. The two cards of group 4 get no movement at
        // all, which makes them the expected rows of the idle list in pasifYap.
        depo = o.Cari(QStringLiteral("MERKEZ DEPO"), 1);
        eczane = o.Cari(QStringLiteral("GÜNEŞ ECZANESİ"), 2);
        ayse = o.Hasta(QStringLiteral("AYŞE"), QStringLiteral("YILMAZ"));
        bekir = o.Hasta(QStringLiteral("BEKİR"), QStringLiteral("ŞAHİN"));
        bos1 = o.Cari(QStringLiteral("ÇINAR GIDA"), 4);
        bos2 = o.Cari(QStringLiteral("ÖZ KIRTASİYE"), 4);
        // The wholesaler owes nothing: 100 debit, 100 credit, both closed.
        Hareket(depo, ckbBorcDekontu, 1, dun, 100, {}, QStringLiteral("T"));
        // Equal debit and credit bring the wholesaler to 0, so this card covers the zero balance
        // while still having movements.
        Hareket(depo, ckbNakitOdeme, 2, dun, 100, {}, QStringLiteral("T"));
        // Ayşe owes 40, paid 15 of it by card at POS 3.
        Hareket(ayse, ckbBorcDekontu, 1, dun, 40);
        // Leaves Ayşe at 40 - 15 = 25 on the debit side, the figure checked in the balance list
        // and in the normal movement list. The last argument ties the payment to POS 3, that is to
        // "HALK".
        Hareket(ayse, ckbKrediKartiylaTahsilat, 2, dun, 15, {}, QStringLiteral("F"), 3);
        // The pharmacy is owed 30 by us.
        Hareket(eczane, ckbAlacakDekontu, 2, dun.addDays(-3), 30);
        // Bekir's only movement is two months back.
        Hareket(bekir, ckbBorcDekontu, 1, dun.addMonths(-2), 5);
    }
    // Undoes initTestCase in reverse: the registrations go first, then the database is closed.
    void cleanupTestCase()
    {
        hesap.Reset();
        o.Close();
    }

    // Each screen from its menu item: registered under the item's window
    // class with its right code, shown only with that right, its rows
    // under its captions and printed with its default design.
    void menudenAcilis_data()
    {
        // Two columns can be left empty to relax a row. An empty basliklar skips the caption
        // check, and an empty basili makes the text check pass on the title alone, since every
        // string contains the empty one.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QString>("basili");
        QTest::newRow("balance") << "miCariSonDurumListesi" << "Cari Son Durum Listesi"
                                 << QStringList{"Hesap Ünvanı", "Hesap Tipi", "Telefon", "Alacak", "Borç", "Bakiye", "Bakiye Tipi"}
                                 << "AYŞE YILMAZ";
        QTest::newRow("idle") << "miHareketGormeyenCarilerListesi" << "Hareket Görmeyen Cariler Listesi"
                              << QStringList{"Hesap Ünvanı", "Hesap Tipi", "Telefon", "Alacak", "Borç", "Bakiye", "Bakiye Tipi"}
                              << "ÇINAR GIDA";
        QTest::newRow("movements") << "miCariHareketleriListesi" << "Cari Hareketler Listesi"
                                   << QStringList{"İşlem Tarihi", "Hesap Ünvanı", "Hesap Tipi", "İşlem İzahi", "Yeri",
                                                  "Şekli", "AK", "Vade Tarihi", "Borç", "Alacak", "Bakiye", "Tipi", "Banka Adı"}
                                   << "MERKEZ DEPO";
        // No invoice exists yet when this slot runs, so the print of the invoice lists is checked
        // for its title only. Their rows and columns are covered by gelenFaturalar after
        // vadeDetaylari has added an invoice.
        QTest::newRow("incoming") << "miGelenFaturalarListesi" << "Gelen Faturalar Listesi" << QStringList{} << "";
        QTest::newRow("issued") << "miKesilenFaturalarListesi" << "Kesilen Faturalar Listesi" << QStringList{} << "";
        QTest::newRow("audit") << "miKullaniciTakipRaporu" << "Kullanıcı Takip Raporu" << QStringList{} << "";
        QTest::newRow("cash desk") << "miKasaRaporu" << "Kasa Raporu" << QStringList{} << "";
    }
    // Runs once per data row. It follows the chain from menu item to target class name, to
    // registry, to window, so a mismatch at any link fails here before the report itself is tried.
    void menudenAcilis()
    {
        QFETCH(QString, item);
        QFETCH(QString, baslik);
        QFETCH(QStringList, basliklar);
        QFETCH(QString, basili);
        const TMainMenuItem *m = MainMenu::Find(item);
        // The item is dereferenced from here on, so an unknown name has to end the slot at this
        // point.
        QVERIFY(m);
        TWindowRegistry &registry = TWindowRegistry::Instance();
        QVERIFY(registry.IsRegistered(m->Target));
        QCOMPARE(registry.SectionCode(m->Target), m->SectionCode);
        TMenuContext c;
        // This stub grants the item's own section code and nothing else. Being visible under it
        // shows that the menu asks for exactly this right, and the second stub, which grants
        // nothing, shows that the item is not visible regardless.
        c.HasViewRight = [&](const QString &aCode, bool) { return aCode == m->SectionCode; };
        QVERIFY(MainMenu::States(c).value(item).Visible);
        c.HasViewRight = [](const QString &, bool) { return false; };
        QVERIFY(!MainMenu::States(c).value(item).Visible);

        // The window is created without a parent and owned by the unique_ptr, so it is destroyed
        // at the end of each data row.
        std::unique_ptr<QWidget> w = registry.Create(m->Target, nullptr, {});
        auto *e = qobject_cast<TFRaporEkrani *>(w.get());
        QVERIFY(e);
        // The cast above accepts any screen derived from TFRaporEkrani, so the exact class is
        // compared by name as well.
        QCOMPARE(QString::fromLatin1(e->metaObject()->className()), m->Target);
        QVERIFY(showActive(e));
        // windowTitle() returns Qt's "[*]" modified marker literally, so it is removed before
        // comparing.
        QCOMPARE(e->windowTitle().remove(QStringLiteral("[*]")), baslik);
        QVERIFY(e->cbxRaporTasarim->count() > 0);
        raporfx::raporAl(*e);
        if (!basliklar.isEmpty())
            QCOMPARE(gorunenBasliklar(*e), basliklar);
        // Collects the print's error text. It is appended to the failure message, which would
        // otherwise show just an empty or short PDF text.
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e->btnPrintClick(); }, &hata);
        QVERIFY2(text.contains(baslik) && text.contains(basili), qPrintable(text + hata));
    }

    // The balance filters: closed cards with the zero box show nothing; an
    // end card alone lists every card at or before its title.
    void sonDurumFiltreleri()
    {
        TFCariRapor_SonDurumListesi e;
        QVERIFY(showActive(&e));
        e.btnShowReportClick();
        const QStringList hepsi = raporfx::sutun(e, QStringLiteral("HesapUnvani"));
        QVERIFY2(hepsi.contains(QStringLiteral("AYŞE YILMAZ")) && hepsi.contains(QStringLiteral("MERKEZ DEPO")),
                 qPrintable(hepsi.join(u',')));
        // The row is looked up by title instead of assumed, because the position in the column
        // list is also the row number in dsMain.
        const int r = int(hepsi.indexOf(QStringLiteral("AYŞE YILMAZ")));
        QCOMPARE(e.dsMain->FieldValue(r, QStringLiteral("Bakiye")).toDouble(), 25.0);
        // Debit 40 exceeds credit 15, so the balance is shown as the positive 25 with its side
        // given separately as "Borç".
        QCOMPARE(e.dsMain->FieldValue(r, QStringLiteral("BakiyeTipi")).toString(), QStringLiteral("Borç"));
        Kontrol<QComboBox>(&e, QStringLiteral("lcbBakiyeTipi"))->setCurrentIndex(3);
        Kontrol<QCheckBox>(&e, QStringLiteral("chkBakiyeSifirOlanlar"))->setChecked(true);
        e.btnShowReportClick();
        QCOMPARE(e.dsMain->rowCount(), 0);
        // Both filters go back to their starting state, so that the next run is narrowed by the
        // end card and nothing else.
        Kontrol<QComboBox>(&e, QStringLiteral("lcbBakiyeTipi"))->setCurrentIndex(0);
        Kontrol<QCheckBox>(&e, QStringLiteral("chkBakiyeSifirOlanlar"))->setChecked(false);
        // The range box is opened and closed once so that it loads its cards. Yuklendi() confirms
        // this before a card ID is set as its value.
        Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("sbeBitisCari"))->showPopup();
        Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("sbeBitisCari"))->hidePopup();
        QVERIFY(Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("sbeBitisCari"))->Yuklendi());
        Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("sbeBitisCari"))->SetEditValue(bekir);
        e.btnShowReportClick();
        // "AYŞE YILMAZ" and "BEKİR ŞAHİN" are the titles up to the chosen one; ÇINAR, GÜNEŞ,
        // MERKEZ and ÖZ sort after it. The whole list is compared, so the row order is checked
        // too.
        QCOMPARE(raporfx::sutun(e, QStringLiteral("HesapUnvani")),
                 (QStringList{QStringLiteral("AYŞE YILMAZ"), QStringLiteral("BEKİR ŞAHİN")}));
    }

    // The account menu writes the focused row's card and its group; on an
    // empty grid -1 and 0, its items disabled.
    void cariMenusu()
    {
        TFCariRapor_SonDurumListesi e;
        QVERIFY(showActive(&e));
        // The handler is called directly, so no menu opens and the test does not block. The report
        // has not been run yet, which is what makes the grid empty.
        e.popCari->BeforePopup(e.popCari);
        QCOMPARE(deger("ActiveCariID"), QStringLiteral("-1"));
        QCOMPARE(deger("ActiveCariGrup"), QStringLiteral("0"));
        for (QAction *a : e.popCari->actions())
            if (!a->isSeparator())
                QVERIFY(!a->isEnabled());
        e.btnShowReportClick();
        const int r = int(raporfx::sutun(e, QStringLiteral("HesapUnvani")).indexOf(QStringLiteral("AYŞE YILMAZ")));
        // The menu works on the focused row, so Ayşe's row is made current before the handler runs
        // again.
        e.MasterGrid->setCurrentIndex(e.dsMain->index(r, 0));
        e.popCari->BeforePopup(e.popCari);
        QCOMPARE(deger("ActiveCariID"), QString::number(ayse));
        QCOMPARE(deger("ActiveCariGrup"), QStringLiteral("1"));
        // With the same card at both ends the range narrows to a single row. Setting both ends to
        // -1 afterwards lifts the range again.
        Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("sbeBaslangicCari"))->SetEditValue(bos2);
        Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("sbeBitisCari"))->SetEditValue(bos2);
        e.btnShowReportClick();
        QCOMPARE(e.dsMain->rowCount(), 1);
        Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("sbeBaslangicCari"))->SetEditValue(-1);
        Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("sbeBitisCari"))->SetEditValue(-1);
        Kontrol<QComboBox>(&e, QStringLiteral("lcbBakiyeTipi"))->setCurrentIndex(1);
        Kontrol<QComboBox>(&e, QStringLiteral("cbxHesapTipi"))->setCurrentIndex(csgCariGenelGiderler);
        e.btnShowReportClick();
        QCOMPARE(e.dsMain->rowCount(), 0);
        // The context still holds the ID written for an earlier row. Getting -1 now shows that an
        // empty grid overwrites the old key instead of leaving it, even after runs that had rows.
        e.popCari->BeforePopup(e.popCari);
        QCOMPARE(deger("ActiveCariID"), QStringLiteral("-1"));
    }

    // Only the rows the grid shows become passive, their number asked;
    // declined, nothing changes; the rows stay listed.
    void pasifYap()
    {
        TFCariRapor_HareketGormeyenlerListesi e;
        QVERIFY(showActive(&e));
        // The combo index is taken from the constant, so the order of its items must match the
        // constants' values.
        Kontrol<QComboBox>(&e, QStringLiteral("cbxHesapTipi"))->setCurrentIndex(csgCariDiger);
        e.btnShowReportClick();
        QCOMPARE(raporfx::sutun(e, QStringLiteral("HesapUnvani")),
                 (QStringList{QStringLiteral("ÇINAR GIDA"), QStringLiteral("ÖZ KIRTASİYE")}));
        // This filter acts in the grid and not in the query: ÇINAR GIDA disappears from view while
        // dsMain keeps both rows. That difference is the point of the slot, since the question
        // must speak of 1 card and not 2.
        e.MasterGrid->SetColumnFilter(e.dsMain->FindColumn(QStringLiteral("HesapUnvani")), QStringLiteral("ÖZ"));
        // Reads the state straight from the table, because the listed rows are not reloaded by the
        // action and could not show the change.
        const auto durum = [&](int id) {
            return o.d.Value(QStringLiteral("SELECT DURUM FROM CARIBASE WHERE ID = $1"), {id}).toString();
        };
        // No comes before yes, because yes changes the table and "nothing changed" could not be
        // shown afterwards.
        for (int cevap : {int(mrNo), int(mrYes)}) {
            // The record is shared because the interaction holding it is moved into the scope,
            // while the recorded texts are read after that scope has ended.
            auto record = std::make_shared<TInteractionRecord>();
            record->Answers = {cevap};
            {
                Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
                Kontrol<QAction>(&e, QStringLiteral("btnPasifYap"))->trigger();
            }
            QCOMPARE(record->Texts(QStringLiteral("question")),
                     QStringList{QStringLiteral("Onay|Listedeki 1 carinin tamamı pasif yapılacaktır. ONAYLIYOR MUSUNUZ ?")});
            // bos2 is the row in view and turns to "F" on yes alone. bos1 is hidden by the filter
            // and has to stay "T" in both turns.
            QCOMPARE(durum(bos2), cevap == mrYes ? QStringLiteral("F") : QStringLiteral("T"));
            QCOMPARE(durum(bos1), QStringLiteral("T"));
        }
        QCOMPARE(e.dsMain->rowCount(), 2);
        e.MasterGrid->SetColumnFilter(e.dsMain->FindColumn(QStringLiteral("HesapUnvani")), QString());
        // A new run with the active filter queries the table again and now misses the card made
        // passive.
        Kontrol<QComboBox>(&e, QStringLiteral("lcbDurum"))->setCurrentIndex(dtipAktif);
        e.btnShowReportClick();
        QCOMPARE(raporfx::sutun(e, QStringLiteral("HesapUnvani")), QStringList{QStringLiteral("ÇINAR GIDA")});
        // Later slots use the same cards, so the passive one is made active again.
        o.d.Exec(QStringLiteral("UPDATE CARIBASE SET DURUM = 'T'"));
    }

    // The payment reminder: no open movement in its period gives the
    // message with the user's days, the filter page hidden.
    void odemeHatirlatma()
    {
        // The 3 in the expected message comes from this user setting. The period itself is passed
        // separately below, and its 6 days match 3 before and 3 after.
        TAppManager::GetInstance().AktifKullanici()->SetOTHatirlat(3);
        auto record = std::make_shared<TInteractionRecord>();
        // The scope stays open for the whole slot, because the message may be given only once the
        // event loop runs.
        Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
        // A year ahead there is no movement. The empty QTime makes the date start at midnight.
        const QDateTime ileri(QDate::currentDate().addYears(1), QTime());
        // The arguments are name and value in turn: the start and the end of the period.
        auto e = raporfx::ekran<TFCariRapor_HareketlerListesi>(
            {QStringLiteral("InitialBasTar"), ileri, QStringLiteral("InitialBitTar"), ileri.addDays(6)});
        // QTRY_COMPARE keeps processing events until the text arrives or the time runs out; a
        // plain comparison could come too early.
        QTRY_COMPARE(record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Bilgi|3 gün önceye ve sonraya ait ödeme ve tahsilatınız yok!")});
        QVERIFY(e->PageControl->isHidden());
        QCOMPARE(e->dsMain->rowCount(), 0);
        QCOMPARE(Kontrol<QComboBox>(e, QStringLiteral("lcbAcikKapali"))->currentIndex(), int(crhitakAcik));
    }

    // The login asks about payments only with reminder days set; declined, no screen.
    void odemeSorusu()
    {
        TKullanici *k = TAppManager::GetInstance().AktifKullanici();
        // With 0 days the question must not appear and the prepared answer stays unused. With 5 it
        // appears once and is declined.
        for (int gun : {0, 5}) {
            k->SetOTHatirlat(gun);
            auto record = std::make_shared<TInteractionRecord>();
            record->Answers = {mrNo};
            {
                Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
                HesapRaporPencereleri::OdemeHatirlatma(nullptr);
            }
            QCOMPARE(record->Texts(QStringLiteral("question")),
                     gun ? QStringList{QStringLiteral("Onay|Ödeme ve/veya tahsilatlarınızı kontrol etmek istiyor musunuz?")}
                         : QStringList{});
            // A movement screen opened in spite of the refusal would show up here as a modal
            // window.
            QVERIFY(!qApp->activeModalWidget());
        }
    }

    // Detail and normal lists; "Banka Pos" offers the named POS only and
    // picks its movements; the bank name column; the design follows.
    void hareketListesi()
    {
        TFCariRapor_HareketlerListesi e;
        QVERIFY(showActive(&e));
        QCOMPARE(e.cbxRaporTasarim->currentText(), QStringLiteral("Detay Liste"));
        // All items are collected so that the comparison also catches an unnamed POS offered as an
        // empty entry.
        QStringList poslar;
        for (int i = 0; i < Kontrol<QComboBox>(&e, QStringLiteral("cbxBankaPos"))->count(); ++i)
            poslar << Kontrol<QComboBox>(&e, QStringLiteral("cbxBankaPos"))->itemText(i);
        QCOMPARE(poslar, (QStringList{QStringLiteral("Hepsi"), QStringLiteral("ZİRAAT"), QStringLiteral("HALK")}));
        Kontrol<QComboBox>(&e, QStringLiteral("cbxBankaPos"))->setCurrentIndex(2);
        e.btnShowReportClick();
        // Ayşe's card payment is the one movement with POS number 3, so a single row is expected
        // and its computed bank name is "HALK".
        QCOMPARE(raporfx::sutun(e, QStringLiteral("HesapUnvani")), QStringList{QStringLiteral("AYŞE YILMAZ")});
        QCOMPARE(e.dsMain->FieldValue(0, QStringLiteral("CalcBankaAdi")).toString(), QStringLiteral("HALK"));
        // The POS filter is lifted first. Left at "HALK" it would exclude the pharmacy's credit
        // note, which has POS number 0.
        Kontrol<QComboBox>(&e, QStringLiteral("cbxBankaPos"))->setCurrentIndex(0);
        Kontrol<QComboBox>(&e, QStringLiteral("lcbIslemSekli"))->setCurrentIndex(ckbAlacakDekontu);
        e.btnShowReportClick();
        QCOMPARE(raporfx::sutun(e, QStringLiteral("HesapUnvani")), QStringList{QStringLiteral("GÜNEŞ ECZANESİ")});
        Kontrol<QComboBox>(&e, QStringLiteral("lcbIslemSekli"))->setCurrentIndex(0);
        Kontrol<QComboBox>(&e, QStringLiteral("lcbListeTipi"))->setCurrentIndex(rgltNormal);
        // The design has to change as soon as the list type does, before the report is run, since
        // the two shapes have different columns.
        QCOMPARE(e.cbxRaporTasarim->currentText(), QStringLiteral("Tek Kalem Liste"));
        QVERIFY(!Kontrol<QCheckBox>(&e, QStringLiteral("chkVadeDetay"))->isEnabled() && !Kontrol<QComboBox>(&e, QStringLiteral("cbxBankaPos"))->isEnabled());
        e.btnShowReportClick();
        QCOMPARE(gorunenBasliklar(e), (QStringList{QStringLiteral("Hesap Ünvanı"), QStringLiteral("Hesap Tipi"),
                                                   QStringLiteral("Borç"), QStringLiteral("Alacak"), QStringLiteral("Bakiye")}));
        // The normal list adds up a card's movements, so Ayşe's 40 debit and 15 credit appear as
        // one balance of 25.
        const int r = int(raporfx::sutun(e, QStringLiteral("HesapUnvani")).indexOf(QStringLiteral("AYŞE YILMAZ")));
        QCOMPARE(e.dsMain->FieldValue(r, QStringLiteral("Bakiye")).toDouble(), 25.0);
        const QString text = raporfx::yazdirPdf(this, [&] { e.btnPrintClick(); });
        QVERIFY2(text.contains(QStringLiteral("AYŞE YILMAZ")) && text.contains(QStringLiteral("25,00")), qPrintable(text));
        // Checked again after printing, because the print must not put the design back to the
        // detail one.
        QCOMPARE(e.cbxRaporTasarim->currentText(), QStringLiteral("Tek Kalem Liste"));
    }

    // The due dates of the listed invoices go to "Vade Detayları", each
    // invoice once.
    void vadeDetaylari()
    {
        const int fatura = o.d.Fis(sftAlisFaturasi, dun, depo);
        o.d.w->insert(QStringLiteral("FATURA"), {{"STOK_FIS_ID", fatura}});
        // Two due dates, 30 and 60 days after the invoice, at 50 each: together the invoice's 100.
        for (int g : {30, 60})
            o.d.w->insert(QStringLiteral("FATURA_VADE"), {{"ID", ++o.d.nextId}, {"ROW_VERSION", 1}, {"FATURA_FIS_ID", fatura},
                                                          {"TARIH", dun.addDays(g)}, {"TUTAR", 50.0}});
        Hareket(depo, ckbAlacakDekontu, 2, dun, 100, fatura);
        // A second movement on the same invoice, with amount 0 so that no balance changes. If due
        // dates were gathered per movement, the list would have 2 x 2 = 4 rows; the 2 expected
        // below show that the invoice is taken once.
        Hareket(depo, ckbBorcDekontu, 1, dun, 0, fatura);
        TFCariRapor_HareketlerListesi e;
        QVERIFY(showActive(&e));
        Kontrol<QCheckBox>(&e, QStringLiteral("chkVadeDetay"))->setChecked(true);
        e.btnShowReportClick();
        // Turns the screen's due-date list into the dataset handed to the design. Column 0 is the
        // invoice's document ID and column 2 the amount.
        const TRaporVeriSeti v = TFRaporEkrani::VadeDetaylari(e.FaturaVadeDtoList());
        QCOMPARE(v.Adi, QStringLiteral("Vade Detayları"));
        QCOMPARE(v.Satirlar.size(), 2);
        QCOMPARE(v.Satirlar.at(0).at(0).toInt(), fatura);
        QCOMPARE(v.Satirlar.at(1).at(2).toDouble(), 50.0);
        Kontrol<QCheckBox>(&e, QStringLiteral("chkVadeDetay"))->setChecked(false);
        // The run with the box off must also empty the list left by the run before.
        e.btnShowReportClick();
        QVERIFY(e.FaturaVadeDtoList().isEmpty());
    }

    // The VAT columns of the rates set only, captioned with the rate; the
    // due-date list shows due dates; the design follows the list type.
    void gelenFaturalar()
    {
        TFCariRapor_GelenFaturalarListesi e;
        QVERIFY(showActive(&e));
        QCOMPARE(e.cbxRaporTasarim->currentText(), QStringLiteral("Faturalar Listesi"));
        e.btnShowReportClick();
        // The row comes from the invoice that vadeDetaylari inserted, so this slot depends on
        // running after it.
        QVERIFY(e.dsMain->rowCount() >= 1);
        QCOMPARE(e.dsMain->Columns().at(e.dsMain->FindColumn(QStringLiteral("Kdv1Tutari"))).Caption,
                 QStringLiteral("Kdv Tutarı %10"));
        QCOMPARE(e.dsMain->Columns().at(e.dsMain->FindColumn(QStringLiteral("Kdv2Matrahi"))).Caption,
                 QStringLiteral("Kdv Matrahı %20"));
        QVERIFY(e.dsMain->FindColumn(QStringLiteral("Kdv3Tutari")) < 0);
        Kontrol<QComboBox>(&e, QStringLiteral("lcbListeTipi"))->setCurrentIndex(1);
        QCOMPARE(e.cbxRaporTasarim->currentText(), QStringLiteral("Vadeler Listesi"));
        QVERIFY(!Kontrol<QComboBox>(&e, QStringLiteral("lcbTarihTuru"))->isEnabled() && !Kontrol<QCheckBox>(&e, QStringLiteral("chkVadelerGorunsun"))->isEnabled());
        e.btnShowReportClick();
        // One row per due date instead of one per invoice, so the single invoice gives 2. The
        // columns are replaced as well: VadeTutar appears and the VAT columns are gone.
        QCOMPARE(e.dsMain->rowCount(), 2);
        QVERIFY(e.dsMain->FindColumn(QStringLiteral("VadeTutar")) >= 0);
        QVERIFY(e.dsMain->FindColumn(QStringLiteral("Kdv1Tutari")) < 0);
        const QString text = raporfx::yazdirPdf(this, [&] { e.btnPrintClick(); });
        QVERIFY2(text.contains(QStringLiteral("MERKEZ DEPO")) && text.contains(QStringLiteral("50,00")), qPrintable(text));
    }

    // The cash desk: the summary's amounts and pies from the service's
    // figures, each tab loaded on change under its design, the credit-card
    // list's bank names, the day table's balance line, the summary printed.
    void kasaRaporu()
    {
        TFKasaRapor e;
        QVERIFY(showActive(&e));
        QCOMPARE(e.RaporPageControl->count(), 11);
        QCOMPARE(e.AktifSekme(), TFKasaRapor::skOzet);
        QCOMPARE(Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBaslangicTarihi"))->Date(), QDate::currentDate());
        // Moves the start back a day so that yesterday's movements, Ayşe's card payment among
        // them, fall into the period.
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBaslangicTarihi"))->SetDate(dun.date());
        raporfx::raporAl(e);
        TKasaRaporService service;
        // The expected figures come from the same service over the same dates. The checks below
        // therefore test which figure lands in which box or slice and how it is written, not the
        // service's sums.
        const TOzetBilgiDto beklenen = service.GetOzetBilgi(dun.date(), QDate::currentDate());
        const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        QCOMPARE(e.Tutarlar.at(11)->text(), tr.toString(beklenen.NakitTahsilatToplam - beklenen.NakitOdemeToplam, 'f', 2));
        QCOMPARE(e.Tutarlar.at(4)->text(), tr.toString(beklenen.KrediKartiTahsilatToplam, 'f', 2));
        QCOMPARE(e.Dilimler(0).size(), 3);
        QCOMPARE(e.Dilimler(3).size(), 7);
        // This slice joins two of the service's figures, so it is compared with their sum.
        QCOMPARE(e.Dilimler(3).at(4).second, beklenen.HastadanAlinanToplam + beklenen.MuayeneUcretiToplam);
        QCOMPARE(e.cbxRaporTasarim->currentText(), QStringLiteral("Özet Bilgi"));
        QString hata;
        QString text = raporfx::yazdirPdf(this, [&] { e.btnPrintClick(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("Kasa Raporu")), qPrintable(text + hata));
        // The enumerators serve as tab indexes, so they must stay consecutive and in the tabs'
        // order.
        for (int s = TFKasaRapor::skPerakende; s <= TFKasaRapor::skDetay; ++s) {
            const int once = e.SekmeYuklemeSayisi();
            e.RaporPageControl->setCurrentIndex(s);
            // Exactly one more load: none would leave the tab without its data, and two would mean
            // that the change is handled twice.
            QCOMPARE(e.SekmeYuklemeSayisi(), once + 1);
            QCOMPARE(e.cbxRaporTasarim->currentText(), TFKasaRapor::SekmeAdi(TFKasaRapor::TSekme(s)));
            QVERIFY(e.MasterGrid->isVisible());
        }
        // The loop ends on skDetay, where the user filter is hidden. It is checked again on
        // skPerakende further down, where it has to be back.
        QCOMPARE(Kontrol<TNorvik_cxEntityCheckComboBox>(&e, QStringLiteral("cbxKullanici"))->isVisible(), false);
        e.RaporPageControl->setCurrentIndex(TFKasaRapor::skKrediliTahsilat);
        const QStringList bankalar = raporfx::sutun(e, QStringLiteral("CalcBankaAdi"));
        QVERIFY2(bankalar.contains(QStringLiteral("HALK")), qPrintable(bankalar.join(u',')));
        text = raporfx::yazdirPdf(this, [&] { e.btnPrintClick(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("Kredili Tahsilatlar")) && text.contains(QStringLiteral("HALK")),
                 qPrintable(text + hata));
        // "Excel Aktar" writes the active tab's list; on "Özet Bilgi" nothing.
        {
            QTemporaryDir dir;
            const QString dosya = dir.filePath(QStringLiteral("kasa.xlsx"));
            auto record = std::make_shared<TInteractionRecord>();
            auto etkilesim = std::make_unique<kalmora::test::TDosyaSecen>(record);
            // Answers the file dialog with this path, so the export runs without a user.
            etkilesim->Dosya = dosya;
            Tools::TInteractionScope scope(std::move(etkilesim));
            e.findChild<QAction *>(QStringLiteral("btnExcelAktar"))->trigger();
            QVERIFY(QFileInfo::exists(dosya));
            QCOMPARE(record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Bilgi|Liste başarıyla \"%1\" kaydedildi.").arg(QDir::toNativeSeparators(dosya))});
            // The first export's file is removed so that a file found after the second attempt
            // could come only from the summary tab.
            QFile::remove(dosya);
            e.RaporPageControl->setCurrentIndex(TFKasaRapor::skOzet);
            e.findChild<QAction *>(QStringLiteral("btnExcelAktar"))->trigger();
            QVERIFY(!QFileInfo::exists(dosya));
        }
        e.RaporPageControl->setCurrentIndex(TFKasaRapor::skDetay);
        QVERIFY(e.dsMain->rowCount() >= 1);
        QVERIFY2(e.lblStokMevcudu->text().startsWith(QStringLiteral("Kasa Mevcudu : ")), qPrintable(e.lblStokMevcudu->text()));
        e.RaporPageControl->setCurrentIndex(TFKasaRapor::skPerakende);
        QVERIFY(Kontrol<TNorvik_cxEntityCheckComboBox>(&e, QStringLiteral("cbxKullanici"))->isVisible());
        // A period without movements: every figure 0.
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBaslangicTarihi"))->SetDate(QDate::currentDate().addYears(2));
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBitisTarihi"))->SetDate(QDate::currentDate().addYears(2));
        e.RaporPageControl->setCurrentIndex(TFKasaRapor::skOzet);
        e.btnShowReportClick();
        for (QLineEdit *t : e.Tutarlar)
            QCOMPARE(t->text(), tr.toString(0.0, 'f', 2));
        // The count is written as a plain whole number, unlike the amounts, which keep two
        // decimals.
        QCOMPARE(Kontrol<QLabel>(&e, QStringLiteral("lblAdet"))->text(), QStringLiteral("0"));
    }

    // The audit lists the latest action first whatever its source.
    void kullaniciTakip()
    {
        const QDateTime t(QDate::currentDate(), QTime(8, 0));
        int n = 0;
        // The hours are out of order on purpose. t is 08:00, so 9, 7 and 11 become offsets of +1,
        // -1 and +3 hours, and the numbers S1, S2, S3 follow insertion. Newest first must
        // therefore begin with S3 at 11:00, which neither the order of insertion nor its time
        // order alone would hide.
        for (int saat : {9, 7, 11})
            o.d.w->insert(QStringLiteral("USER_LOG"), {{"ID", ++o.d.nextId}, {"ROW_VERSION", 1}, {"USER_ID", 1},
                                                       {"LOG_DATE", t.addSecs(3600 * (saat - 8))}, {"ACTION_TYPE", 3},
                                                       {"ENTITY_NAME", "TStokFis"}, {"FIS_TIPI", 2},
                                                       {"FIS_NO", QStringLiteral("S%1").arg(++n)}, {"ACIKLAMA", ""}});
        TFKullaniciTakipRapor e;
        QVERIFY(showActive(&e));
        e.btnShowReportClick();
        const QStringList tarihler = raporfx::sutun(e, QStringLiteral("IslemTarih"));
        QVERIFY(e.dsMain->rowCount() >= 3);
        QDateTime onceki = e.dsMain->FieldValue(0, QStringLiteral("IslemTarih")).toDateTime();
        // Each row is compared with the one above it. Equal times are allowed, so actions of the
        // same moment may come in either order.
        for (int r = 1; r < e.dsMain->rowCount(); ++r) {
            const QDateTime bu = e.dsMain->FieldValue(r, QStringLiteral("IslemTarih")).toDateTime();
            QVERIFY2(bu <= onceki, qPrintable(tarihler.join(u',')));
            onceki = bu;
        }
        QCOMPARE(e.dsMain->FieldValue(0, QStringLiteral("FisNo")).toString(), QStringLiteral("S3"));
        const QString text = raporfx::yazdirPdf(this, [&] { e.btnPrintClick(); });
        QVERIFY2(text.contains(QStringLiteral("S3")) && text.contains(QStringLiteral("Silme")), qPrintable(text));
    }
};

// Supplies main() with an application object and runs the slots. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCariListeleri)
#include "tst_carilisteleri.moc"
