// The store of fetched wholesaler invoices and their import on a real
// database: one row per wholesaler, number and date; Güney's numbers without
// their zeros; a re-fetch keeps the link of an imported invoice; a deleted
// invoice makes its row importable again; the wholesaler accounts by name
// and GLN; the import run with cancellations, a stop after the third row, an
// injected failure and the price question; a run's statements whatever its
// lines, 20 at most.

#include "tests/invoice/InvoiceFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/Tools.h"
#include "common/ToolsDialogs.h"
#include "common/UnattendedScope.h"
#include "data/CariSube.h"
#include "data/EFatura.h"
#include "data/EFaturaDepo.h"
#include "data/EFaturaDepoService.h"
#include "data/EFaturaService.h"
#include "data/AppManager.h"
#include "data/KullaniciService.h"
#include "platform/orm/Connection.h"
#include "tests/harness/RecordingInteraction.h"
#include "wholesaler/EFaturaAktarim.h"
#include "wholesaler/EFaturaParser.h"

#include <QTemporaryDir>
#include <QThread>

using namespace invoicefx;

// The tests share one database, and rows stay after the test that made them. They keep apart by
// wholesaler or by the prefix of the invoice number, such as AK, DR or HT, so a new test needs a
// prefix of its own.
class TestEFaturaDeposu : public QObject {
    Q_OBJECT
    InvoiceDb d;
    QTemporaryDir dir;
    // Counts up over the whole run. It gives sakla a new file name for each document and
    // guneyNumaralari a new day for each data row.
    int n = 0;

    // A null result becomes 0, so a missing value and a count of zero look alike here.
    int sayi(const QString &sql, const QVariantList &p = {}) { return d.Value(sql, p).toInt(); }

    // The name and the GLN are those of the account made in initTestCase. The two empty lines are
    // there to be counted: they give the 2 that ayniFaturaBirSatir expects in KALEM_SAYISI.
    static TEFaturaDto kayit(const QString &no, const QDateTime &tarih)
    {
        TEFaturaDto r;
        r.FaturaNo = no;
        r.FaturaTarihi = tarih;
        r.FirmaAdi = QStringLiteral("DEPO A");
        r.GlnNo = QStringLiteral("8680000000001");
        r.Toplam = 110;
        r.KDVTutar = 10;
        r.IskontoTutar = 4;
        r.IlacItems << TEFaturaIlacItemDto() << TEFaturaIlacItemDto();
        r.FatXml = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><e-fatura/>");
        return r;
    }

    // A legacy document of aSayi invoices, each with aSatir lines of existing products.
    QByteArray belge(const QString &on, int aSayi, const QString &tip = QStringLiteral("IF"), int aSatir = 1)
    {
        QString ic;
        for (int i = 1; i <= aSayi; ++i) {
            QString ilaclar;
            for (int k = 0; k < aSatir; ++k) {
                // Each line gets a product of its own, and its barcode is read back from the
                // database, so the import can find the product by that barcode.
                const int id = d.UrunEkle();
                const QString barkod = d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = ?"), {id}).toString();
                ilaclar += QStringLiteral("<ilac><isim>ÜRÜN</isim><barkodu>%1</barkodu><etiketfiyati>100</etiketfiyati>"
                                          "<eczacifiyati>75</eczacifiyati><miktar>1</miktar><kdv>10</kdv>"
                                          "<eczkarorani>25</eczkarorani></ilac>")
                               .arg(barkod);
            }
            // The number and the date both come from the counter: with AK, the second invoice is
            // AK-2 of 02.02.2026. The zero before the day is fixed text, so aSayi must stay at 9
            // or below. The total is 110 for each line, 660 for six.
            ic += QStringLiteral("<fatura><sayfano>%1-%2</sayfano><tarih>0%2.02.2026</tarih><faturatipi>%3</faturatipi>"
                                 "<vadeseldagilim><odemetarih>01.03.2026</odemetarih><vadeseltoplam>%4</vadeseltoplam>"
                                 "%5</vadeseldagilim></fatura>")
                      .arg(on)
                      .arg(i)
                      .arg(tip)
                      .arg(110 * aSatir)
                      .arg(ilaclar);
        }
        return QStringLiteral("<e-fatura><sirket>DEPO A</sirket><glnno>8680000000001</glnno>%1</e-fatura>")
            .arg(ic)
            .toUtf8();
    }
    // Parses the document and stores its invoices as a fetch does.
    QList<TEFaturaDto> sakla(const QByteArray &aBelge)
    {
        const QString yol = dir.filePath(QStringLiteral("f%1.xml").arg(++n));
        QFile f(yol);
        // QVERIFY leaves its function with a plain return and so cannot be used in a helper that
        // returns a list; the run is ended here instead.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("temp");
        f.write(aBelge);
        // Closed before parsing, so that the parser finds the whole text on disk.
        f.close();
        auto p = TEFaturaParserFactory::Get(cedSelcukEcza);
        p->LoadAndParseEFaturaXml(yol, cedSelcukEcza, {});
        TEFaturaService s;
        for (const TEFaturaDto &r : p->GetEFaturaAll())
            s.AddUpdateEFatura(cedSelcukEcza, r);
        // Gives the wholesaler's whole list, with rows of earlier tests among them; satirlar
        // narrows it to one prefix.
        return s.GetFaturaListAsCursor(cedSelcukEcza);
    }
    QList<TEFaturaDto> satirlar(const QString &on)
    {
        QList<TEFaturaDto> l;
        TEFaturaService s;
        // The hyphen belongs to the comparison, so KS1 would not match an invoice KS10-1. This
        // list runs from the oldest date on and belge gives rising dates, so index 0 is the
        // invoice ending in -1.
        for (const TEFaturaDto &r : s.GetFaturaListAsCursor(cedSelcukEcza))
            if (r.FaturaNo.startsWith(on + u'-'))
                l << r;
        return l;
    }
    // Gives a run with both reporting switches off, so the tests that use it look at the import
    // alone.
    TEFaturaAktarim aktarim()
    {
        TEFaturaAktarim a;
        a.ItsBildir = false;
        a.UtsBildir = false;
        return a;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(InitApplicationPaths(dir.path()));
        d.OpenShared();
        // The name row saved below ties DEPO A to this account. The documents of belge carry the
        // same name and GLN, so their imports find the account without a new one being set up.
        TCari *c = d.Depo(QStringLiteral("DEPO A CARİ"), QStringLiteral("8680000000001"));
        auto row = std::make_unique<TEFaturaDepo>(c);
        row->SetDepoAdi(QStringLiteral("DEPO A"));
        // The manager takes the row over, so it must not be used here afterwards.
        d.manager->Save(std::move(row));
    }
    void cleanupTestCase() { d.CloseShared(); }

    void ayniFaturaBirSatir()
    {
        TEFaturaService s;
        const QDateTime t = at(2026, 1, 5, 10);
        s.AddUpdateEFatura(cedAsEcza, kayit(QStringLiteral("A1"), t));
        // The same number on the same day, six hours later. The time is no part of the key, so
        // this updates the first row instead of adding another.
        TEFaturaDto ikinci = kayit(QStringLiteral("A1"), at(2026, 1, 5, 16));
        ikinci.Toplam = 220;
        s.AddUpdateEFatura(cedAsEcza, ikinci);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM EFATURA WHERE FIS_NO = 'A1'")), 1);
        // The total changes from 110 to 220 while the other values stay, which shows that the
        // second record was written over the first.
        QCOMPARE(d.Value(QStringLiteral("SELECT GENEL_TUTAR || '|' || KDVTUTAR || '|' || ISKONTO_TUTAR || '|' || KALEM_SAYISI "
                                        "FROM EFATURA WHERE FIS_NO = 'A1'"))
                     .toString(),
                 QStringLiteral("220|10|4|2"));
        // The next day makes it another invoice, though the number is the same.
        s.AddUpdateEFatura(cedAsEcza, kayit(QStringLiteral("A1"), at(2026, 1, 6)));
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM EFATURA WHERE FIS_NO = 'A1'")), 2);
        QCOMPARE(s.GetFaturaList(cedAsEcza).size(), 2);
        // The two lists run in opposite orders: this one starts with the newest date, the cursor
        // list below with the oldest.
        QCOMPARE(s.GetFaturaList(cedAsEcza).at(0).FaturaTarihi.date(), QDate(2026, 1, 6));
        QCOMPARE(s.GetFaturaListAsCursor(cedAsEcza).at(0).FaturaTarihi.date(), QDate(2026, 1, 5));
        // -1 is the value of a row that is not linked to an invoice.
        QCOMPARE(s.GetFaturaList(cedAsEcza).at(0).FaturaId, -1);
        // The empty record serves only for its XML, the same in each record from kayit. The bytes
        // have to come back from the database unchanged.
        QCOMPARE(s.GetFaturaList(cedAsEcza).at(0).FatXml, kayit({}, {}).FatXml);
        // hidden rows leave the list but are still found
        s.MarkAsDelete(s.SearchEFatura(cedAsEcza, QStringLiteral("A1"), at(2026, 1, 6)));
        QCOMPARE(s.GetFaturaList(cedAsEcza).size(), 1);
        QVERIFY(s.SearchEFatura(cedAsEcza, QStringLiteral("A1"), at(2026, 1, 6)));
        // With cedHepsi and an empty date the number alone is enough to find a row.
        QVERIFY(s.SearchEFatura(cedHepsi, QStringLiteral("A1"), QDateTime()));
    }

    void guneyNumaralari_data()
    {
        // The stored number comes first, then the one searched for, then whether the search must
        // find the row.
        QTest::addColumn<QString>("saklanan");
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<bool>("bulunur");
        // Numbers are compared without leading zeros: a row stored as 123 is found by 000123.
        QTest::newRow("000123 bulur 123") << "123" << "000123" << true;
        QTest::newRow("123 bulur 000123") << "000123" << "000123" << true;
        // This number cannot be read as an integer, and the search still has to find it without an
        // error.
        QTest::newRow("sayı olmayan numara") << "A-12" << "A-12" << true;
        QTest::newRow("başka numara") << "124" << "000123" << false;
    }
    void guneyNumaralari()
    {
        QFETCH(QString, saklanan);
        QFETCH(QString, aranan);
        QFETCH(bool, bulunur);
        TEFaturaService s;
        // Gives a day from 1 to 27, so the date exists in February whatever the counter has
        // reached: 0 gives the 1st, 26 the 27th and 27 the 1st again.
        const QDateTime t = at(2026, 2, 1 + n++ % 27);
        s.AddUpdateEFatura(cedGuneyEcza, kayit(saklanan, t));
        TEFatura *e = nullptr;
        try {
            e = s.SearchEFatura(cedGuneyEcza, aranan, t);
        } catch (const std::exception &x) {
            // Turns an exception of the search into a failure that carries its text, instead of
            // letting it end the test program.
            QFAIL(x.what());
        }
        QCOMPARE(e != nullptr, bulunur);
        // Removes the row, so the next data row cannot find a number stored by this one.
        d.Exec(QStringLiteral("DELETE FROM EFATURA WHERE FIRMA_ID = ?"), {int(cedGuneyEcza)});
    }

    void depoHesaplari()
    {
        TCari *iki = d.Depo(QStringLiteral("İKİ ŞUBELİ"), QStringLiteral("8680000000100"));
        iki->Subeler().Add(std::make_unique<TCariSube>(iki, QStringLiteral("Depo-1"), QStringLiteral("8680000000101")));
        iki->Subeler().Add(std::make_unique<TCariSube>(iki, QStringLiteral("Depo-2"), QStringLiteral("8680000000102")));
        // Writes the two added branches, so that the service, which is created later, can find
        // them in the database.
        d.manager->Flush(iki);
        // Ties the name to the account without naming a branch. This is the first of the two rows
        // counted below.
        auto row = std::make_unique<TEFaturaDepo>(iki);
        row->SetDepoAdi(QStringLiteral("ŞUBELİ DEPO"));
        d.manager->Save(std::move(row));

        TEFaturaDepoService s;
        // Neither the name nor the GLN is known, so there is no account to return and the answer
        // is null.
        QVERIFY(!s.AktarDepoKontrol(QStringLiteral("BİLİNMEYEN"), QStringLiteral("8680000000999")));
        // The name is known but the GLN belongs to no branch. The service then adds a branch to
        // the named account, Depo-3 after the existing two, and a second row for the name.
        TEFaturaDepo *yeni = s.AktarDepoKontrol(QStringLiteral("ŞUBELİ DEPO"), QStringLiteral("8680000000103"));
        QVERIFY(yeni && yeni->Sube());
        QCOMPARE(yeni->Sube()->Adi(), QStringLiteral("Depo-3"));
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM EFATURA_DEPO WHERE DEPO_ADI = 'ŞUBELİ DEPO'")), 2);
        // found again by its branch, nothing new
        TEFaturaDepoService s2;
        QCOMPARE(s2.AktarDepoKontrol(QStringLiteral("ŞUBELİ DEPO"), QStringLiteral("8680000000103"))->Id(), yeni->Id());
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM EFATURA_DEPO WHERE DEPO_ADI = 'ŞUBELİ DEPO'")), 2);
        // a GLN of another account's branch is refused
        QString h;
        try {
            // The name leads to the account DEPO A CARİ, but the GLN is that of Depo-1 under the
            // other account. The service throws instead of choosing one of them.
            s2.AktarDepoKontrol(QStringLiteral("DEPO A"), QStringLiteral("8680000000101"));
        } catch (const Exception &e) {
            h = e.Message();
        }
        // If nothing is thrown the text stays empty and this check fails, so the missing exception
        // does not go unnoticed.
        QVERIFY2(h.startsWith(QStringLiteral("Gln numarası İKİ ŞUBELİ deposunda tanımlı.")), qPrintable(h));
        const auto liste = s2.GetBrowseList();
        QVERIFY(std::any_of(liste.begin(), liste.end(), [](const TEFaturaDepoSatiri &r) {
            return r.SubeAdi == QLatin1String("Depo-3") && r.HesapUnvani == QStringLiteral("İKİ ŞUBELİ")
                && r.SubeGLNNo == QLatin1String("8680000000103");
        }));
    }

    void aktarimSilmeVeYenidenAlma()
    {
        kalmora::test::TRecordedInteraction ia;
        sakla(belge(QStringLiteral("AK"), 2));
        TEFaturaAktarim a = aktarim();
        const TEFaturaAktarimSonucu r = a.Aktar(cedSelcukEcza, satirlar(QStringLiteral("AK")));
        QVERIFY2(r.Hatalar.isEmpty(), qPrintable(r.Hatalar.join(u'\n')));
        QCOMPARE(r.Aktarilan, 2);
        // One step for each invoice, in the order of the list that was passed in.
        QCOMPARE(ia.Record->Steps, QStringList({"Fatura No -> AK-1", "Fatura No -> AK-2"}));
        const auto l = satirlar(QStringLiteral("AK"));
        // A positive id is the link to the stored invoice; the next check follows it to STOK_FIS
        // and compares the number.
        QVERIFY(l.at(0).FaturaId > 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT NO FROM STOK_FIS WHERE ID = ?"), {l.at(0).FaturaId}).toString(),
                 QStringLiteral("AK-1"));
        // a second run takes nothing again
        QCOMPARE(a.Aktar(cedSelcukEcza, l).Aktarilan, 0);
        // fetched again: the link stays
        {
            TEFaturaDto tekrar = l.at(0);
            // The record no longer carries the link. The update has to keep the id already in the
            // row; otherwise a repeated fetch would let the same invoice be imported twice.
            tekrar.FaturaId = 0;
            TEFaturaService s;
            s.AddUpdateEFatura(cedSelcukEcza, tekrar);
        }
        QCOMPARE(satirlar(QStringLiteral("AK")).at(0).FaturaId, l.at(0).FaturaId);
        // the invoice deleted: the row is importable again
        TFaturaService fs;
        // Loaded first, because Delete works on the entity the service holds.
        fs.Load(l.at(0).FaturaId);
        fs.Delete(fs.Entity());
        // Deleting the invoice sets the row back to -1, the same value as a row that was never
        // imported.
        QCOMPARE(satirlar(QStringLiteral("AK")).at(0).FaturaId, -1);
        // Both rows are passed in but only AK-1 is free, since AK-2 is still linked. The result is
        // therefore 1 and not 2.
        QCOMPARE(a.Aktar(cedSelcukEcza, satirlar(QStringLiteral("AK"))).Aktarilan, 1);
    }

    // A run sends as many statements for an invoice of 6 lines as for one of
    // a single line, and the stored row ends linked to the invoice.
    void komutSayisiSatirlardanBagimsiz()
    {
        kalmora::test::TRecordedInteraction ia;
        TEFaturaAktarim a = aktarim();
        const auto komutlar = [&](const QString &on, int satir) {
            sakla(belge(on, 1, QStringLiteral("IF"), satir));
            // Storing and reading the rows happens before the hook is added, so the count holds
            // the statements of the import alone.
            const QList<TEFaturaDto> aktarilacak = satirlar(on);
            int sayac = 0;
            const int kanca = kalmora::orm::Connection::AddProgramStatementHook([&](const QString &, const QVariantList &) { ++sayac; });
            const TEFaturaAktarimSonucu r = a.Aktar(cedSelcukEcza, aktarilacak);
            // Removed before the checks below, whose own queries would otherwise be counted too.
            kalmora::orm::Connection::RemoveProgramStatementHook(kanca);
            const auto l = satirlar(on);
            // -1 stands for an import that did not do its work: not one invoice, no link, or a
            // wrong number of stock movements. Without it, a run that failed early would pass as
            // one with few statements.
            if (r.Aktarilan != 1 || l.size() != 1 || l.at(0).FaturaId <= 0
                || sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {l.at(0).FaturaId}) != satir)
                return -1;
            return sayac;
        };
        QVERIFY(komutlar(QStringLiteral("KS0"), 1) > 0); // what the first run reads once
        // Taken after the first run, so what is read only once does not make this count larger
        // than the next.
        const int tek = komutlar(QStringLiteral("KS1"), 1);
        QVERIFY(tek > 0);
        // The wholesaler's card and branch, the invoice search, the products,
        // the locks, the prices and the writes: at most 20 round trips.
        QVERIFY2(tek <= 20, qPrintable(QString::number(tek)));
        // Must be equal, not just close: one extra statement for each line would already add five
        // here.
        QCOMPARE(komutlar(QStringLiteral("KS6"), 6), tek);
    }

    void iptalBilinmeyenFatura()
    {
        kalmora::test::TRecordedInteraction ia;
        // The type IPTAL makes the document a cancellation, here of an invoice that was never
        // imported.
        sakla(belge(QStringLiteral("IP"), 1, QStringLiteral("IPTAL")));
        TEFaturaAktarim a = aktarim();
        const TEFaturaAktarimSonucu r = a.Aktar(cedSelcukEcza, satirlar(QStringLiteral("IP")));
        QVERIFY(r.Hatalar.isEmpty());
        // A cancellation has a count of its own and is no error, even when there is nothing to
        // cancel.
        QCOMPARE(r.Iptal, 1);
        QCOMPARE(r.Aktarilan, 0);
        const auto l = satirlar(QStringLiteral("IP"));
        // The row itself is marked as cancelled and stays unlinked, and no invoice is created for
        // it.
        QVERIFY(l.at(0).FaturaIptal);
        QCOMPARE(l.at(0).FaturaId, -1);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE NO = 'IP-1'")), 0);
    }

    void ucuncuSatirdanSonraDur()
    {
        kalmora::test::TRecordedInteraction ia;
        sakla(belge(QStringLiteral("DR"), 5));
        TEFaturaAktarim a = aktarim();
        int islenen = 0;
        // True at the third call only, so the run has to act on the first true answer. Three
        // invoices are imported, which shows that the question comes after a row is done; asked
        // before each row, it would leave two.
        a.Durdur = [&] { return ++islenen == 3; };
        const TEFaturaAktarimSonucu r = a.Aktar(cedSelcukEcza, satirlar(QStringLiteral("DR")));
        QVERIFY(r.Durduruldu);
        QCOMPARE(r.Aktarilan, 3);
        const auto l = satirlar(QStringLiteral("DR"));
        QVERIFY(l.at(2).FaturaId > 0);
        // The rows after the stop stay unlinked, so a later run can still take them.
        QCOMPARE(l.at(3).FaturaId, -1);
        QCOMPARE(l.at(4).FaturaId, -1);
    }

    void hataToplanirDiyaloglarAcilir()
    {
        kalmora::test::TRecordedInteraction ia;
        sakla(belge(QStringLiteral("HT"), 3));
        // The counts of invoices and movements as one text such as 12|30; the comparison after the
        // run uses the first part.
        const QString durumOnce = d.Value(QStringLiteral("SELECT count(*) || '|' || (SELECT count(*) FROM STOK_HAREKET) "
                                                         "FROM STOK_FIS")).toString();
        TEFaturaAktarim a = aktarim();
        int servis = 0;
        a.FaturaServisiHazir = [&](TFaturaService &s) {
            // The hook is called once for each invoice's service, so the second call is HT-2. Only
            // that service gets the failure; HT-1 and HT-3 go through.
            if (++servis == 2)
                s.AdimKancasi = [](const QString &adim) {
                    // Throws at the commit step, after the earlier steps have run, so the test
                    // shows that nothing of the invoice stays behind.
                    if (adim == QLatin1String("commit"))
                        throw Exception(QStringLiteral("enjekte edilen hata"));
                };
        };
        const TEFaturaAktarimSonucu r = a.Aktar(cedSelcukEcza, satirlar(QStringLiteral("HT")));
        // The run left no scope behind: a failure inside it ends it too.
        QVERIFY(dynamic_cast<kalmora::test::TRecordingInteraction *>(&Tools::Interaction()));
        QCOMPARE(r.Aktarilan, 2);
        // An error is told as the invoice number, a colon and the message of the exception.
        QCOMPARE(r.Hatalar, QStringList{QStringLiteral("HT-2: enjekte edilen hata")});
        const auto l = satirlar(QStringLiteral("HT"));
        QCOMPARE(l.at(1).FaturaId, -1);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE NO = 'HT-2'")), 0);
        // Two of the three invoices were added. With 12 before the run there must be 14 after it.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) || '|' || (SELECT count(*) FROM STOK_HAREKET) FROM STOK_FIS"))
                     .toString()
                     .section(u'|', 0, 0)
                     .toInt(),
                 durumOnce.section(u'|', 0, 0).toInt() + 2);
        // a row whose stored XML does not read is reported too
        TEFaturaDto bozuk = l.at(1);
        bozuk.FatXml = "<e-fatura><fatura>";
        // Reading with value gives an empty text when there is no error, so the check fails
        // without reaching past the end of the list.
        QVERIFY(a.Aktar(cedSelcukEcza, {bozuk}).Hatalar.value(0).startsWith(QStringLiteral("HT-2: XML belgesi okunamadı")));
        // an unknown wholesaler name without an account card stops the run
        TEFaturaDto yabanci = l.at(1);
        // The name is unknown and the GLN is emptied, so nothing in the record leads to an
        // account.
        yabanci.FirmaAdi = QStringLiteral("TANIMSIZ DEPO");
        yabanci.GlnNo.clear();
        // A second record follows the unknown one. The single error and the stop flag show that
        // the run ended at the first and did not go on as it does after a failed invoice.
        const TEFaturaAktarimSonucu y = a.Aktar(cedSelcukEcza, {yabanci, l.at(1)});
        QVERIFY(y.Durduruldu);
        QCOMPARE(y.Hatalar, QStringList{QStringLiteral("HT-2: \"TANIMSIZ DEPO\" deposunun cari hesabı tanımlanmadı; "
                                                       "aktarım durduruldu.")});
    }

    // Packs whose expiry is near go to the list in the data folder, and the
    // message names that file.
    // Under the import the questions of the services it runs get each its
    // own default (a "No" question is not answered Yes) and messages go to
    // the log; a question of another thread meanwhile, and any question
    // after the run, still reaches the user.
    void sorularKendiVarsayilaniyla()
    {
        kalmora::test::TRecordedInteraction ia;
        sakla(belge(QStringLiteral("SV"), 1));
        TEFaturaAktarim a = aktarim();
        QList<bool> cevaplar;
        bool digerIsParcacigi = false;
        // Called from inside the run, so the dialogs in it meet the same conditions as those of
        // the services.
        a.FaturaServisiHazir = [&](TFaturaService &) {
            cevaplar << Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Silinsin mi?"), mbNo)
                     << Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Devam edilsin mi?"), mbYes)
                     << Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Varsayılansız?"));
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("aktarım içinden"));
            // This thread is not the one running the import, so its question must still reach the
            // user. The wait makes sure the thread has ended before its result is read and the
            // object is deleted.
            std::unique_ptr<QThread> t(QThread::create([&] {
                digerIsParcacigi = Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("başka iş"), mbNo);
            }));
            t->start();
            t->wait();
        };
        // Answers for two questions only: Yes for the other thread and No for the one after the
        // run. If a question inside the import reached the user it would use up one of them.
        ia.Record->Answers = {mrYes, mrNo};
        const TEFaturaAktarimSonucu r = a.Aktar(cedSelcukEcza, satirlar(QStringLiteral("SV")));
        QVERIFY2(r.Hatalar.isEmpty(), qPrintable(r.Hatalar.join(u'\n')));
        // A default of No gives false, a default of Yes gives true, and a question without a
        // default counts as Yes.
        QCOMPARE(cevaplar, (QList<bool>{false, true, true}));
        // Only the other thread's question reached the user, and was answered Yes there.
        QVERIFY(digerIsParcacigi);
        QCOMPARE(ia.Record->Texts(QStringLiteral("question")), QStringList{QStringLiteral("Onay|başka iş")});
        QVERIFY(!ia.Record->Texts(QStringLiteral("message")).contains(QStringLiteral("Uyarı|aktarım içinden")));
        QVERIFY(!Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("sonra"), mbNo));
        // The No before this could also have come from the default. The count of two shows that
        // the question did reach the user.
        QCOMPARE(ia.Record->Texts(QStringLiteral("question")).size(), 2);
    }

    void miadiDolacaklarListesi()
    {
        kalmora::test::TRecordedInteraction ia;
        TRol *rol = fixture::NewRol(*d.manager, QStringLiteral("Miad"), QStringLiteral("00009"), 0);
        TKullanici *k = fixture::NewKullanici(*d.manager, QStringLiteral("miad"), QStringLiteral("x"), rol);
        // The reminder depends on this setting of the active user. The pack below expires 60 days
        // from now, which has to fall within the 400 set here.
        k->SetFatMiadHatirlat(400);
        TKullaniciService(*d.manager).Save(k);
        TKullaniciService ks;
        // The import works for the active user, so the saved user is loaded and set before the
        // run.
        TAppManager::GetInstance().SetAktifKullanici(ks.GetById(k->Id()));
        const int id = d.UrunEkle();
        const QString barkod = d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = ?"), {id}).toString();
        // The expiry is written with two digits each for year, month and day: 5 March 2026 would
        // be 260305.
        const QString xd = QDate::currentDate().addDays(60).toString(QStringLiteral("yyMMdd"));
        // Written out by hand because belge makes no its block. Barcode and expiry are filled in
        // by one call, so the barcode lands both in the line and, with a zero in front, in the
        // gtin.
        sakla(QStringLiteral("<e-fatura><sirket>DEPO A</sirket><glnno>8680000000001</glnno><fatura><sayfano>MD-1</sayfano>"
                             "<tarih>05.02.2026</tarih><vadeseldagilim><odemetarih>01.03.2026</odemetarih><vadeseltoplam>82,5"
                             "</vadeseltoplam><ilac><isim>ÜRÜN</isim><barkodu>%1</barkodu><etiketfiyati>100</etiketfiyati>"
                             "<eczacifiyati>75</eczacifiyati><miktar>1</miktar><kdv>10</kdv><its><gtin>0%1</gtin>"
                             "<sn>MIADSN1</sn><xd>%2</xd><bn>L1</bn></its></ilac></vadeseldagilim></fatura></e-fatura>")
                  .arg(barkod, xd)
                  .toUtf8());
        TEFaturaAktarim a = aktarim();
        const TEFaturaAktarimSonucu r = a.Aktar(cedSelcukEcza, satirlar(QStringLiteral("MD")));
        // Reset before the checks, because a failed check leaves the function at once and the user
        // would stay active for the tests after it.
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
        QVERIFY2(r.Hatalar.isEmpty(), qPrintable(r.Hatalar.join(u'\n')));
        QCOMPARE(r.MiadDosyasi, Tools::GetProgramDataPath() + QStringLiteral("MiadiDolacaklarListesi.txt"));
        QFile f(r.MiadDosyasi);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The serial number shows that the list holds this very pack.
        QVERIFY(QString::fromUtf8(f.readAll()).contains(QStringLiteral("MIADSN1")));
        QVERIFY(ia.Record->Texts(QStringLiteral("message"))
                    .contains(QStringLiteral("E-Fatura|Miadı Dolacak İlaçlar Listesi ")
                              + QDir::toNativeSeparators(r.MiadDosyasi) + QStringLiteral("\r\ndosyası olarak saklandı!")));
    }

    void fiyatSorusu()
    {
        kalmora::test::TRecordedInteraction ia;
        TEFaturaAktarim a;
        ia.Record->Answers = {mrYes, mrYesToAll};
        // The price question has to reach the user even in an unattended scope, and the scope must
        // be in force again afterwards, as the check after the first answer shows.
        const Tools::TUnattendedScope sessiz;
        // Yes holds for this one price, so the next call asks again.
        QCOMPARE(a.FiyatSorusu(nullptr, 10, 12.345), int(mrYes));
        QVERIFY(!Tools::Interaction().IsAttended());
        QCOMPARE(a.FiyatSorusu(nullptr, 10, 12), int(mrYesToAll));
        // Answered without a question: Yes to all is remembered by this run, so the count stays at
        // two after three calls.
        QCOMPARE(a.FiyatSorusu(nullptr, 10, 13), int(mrYesToAll));
        QCOMPARE(ia.Record->Texts(QStringLiteral("question")).size(), 2);
        // Prices are shown with two decimals, 12.345 as 12.35 and 10 as 10.00. Without a product
        // the name is left empty, hence the space right after the bar.
        QVERIFY(ia.Record->Texts(QStringLiteral("question")).at(0).startsWith(
            QStringLiteral("Fiyat Uyarısı| ürününe ait aktarılmak istenen fiyat [12.35],\r\nkartındaki [10.00]")));
        // A new run remembers nothing of the one before and asks once more; No to all is then kept
        // in the same way.
        TEFaturaAktarim b;
        ia.Record->Answers = {mrNoToAll};
        QCOMPARE(b.FiyatSorusu(nullptr, 1, 2), int(mrNoToAll));
        QCOMPARE(b.FiyatSorusu(nullptr, 1, 3), int(mrNoToAll));
        TEFaturaAktarim c;
        // With this set the answer is No without a question, so the total stays at three: two from
        // the first run, one from the second and none from this one.
        c.SatisFiyatDegismesin = true;
        QCOMPARE(c.FiyatSorusu(nullptr, 1, 2), int(mrNo));
        QCOMPARE(ia.Record->Texts(QStringLiteral("question")).size(), 3);
    }

    void baslamaKosullari()
    {
        kalmora::test::TRecordedInteraction ia;
        TEFaturaAktarim a;
        a.KontrolluAktar = false;
        // With no rows the run may not start, and the user gets a warning instead of a question.
        QVERIFY(!a.Baslayabilir(0));
        QCOMPARE(ia.Record->Texts(QStringLiteral("message")).value(0).section(u'|', 0, 0), QStringLiteral("Uyarı"));
        ia.Record->Answers = {mrNo};
        // With rows chosen the user is asked, and the answer decides: No keeps the run from
        // starting, Yes lets it start.
        QVERIFY(!a.Baslayabilir(5));
        ia.Record->Answers = {mrYes};
        QVERIFY(a.Baslayabilir(5));
    }
};

// Qt Test runs the functions in the order they are declared, all on the database opened in
// initTestCase.
QTEST_GUILESS_MAIN(TestEFaturaDeposu)
#include "tst_efaturadeposu.moc"
