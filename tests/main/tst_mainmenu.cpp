// The main menu as data: the golden table of items, the quick-access copies
// and the rules that decide what a user sees.

#include "main/MainMenu.h"

#include "data/YetkiManager.h"

#include <QFile>
#include <QSet>
#include <QtTest>

namespace {

// Button leaves the switch by break, so the return below serves it and the function returns a
// value on every path. The words become the kind field of a golden line, so changing one changes
// every line of that kind.
QString kindText(TMenuItemKind k)
{
    switch (k) {
    case TMenuItemKind::Submenu: return QStringLiteral("submenu");
    case TMenuItemKind::LargeButton: return QStringLiteral("large");
    case TMenuItemKind::Button: break;
    }
    return QStringLiteral("button");
}

// One line per item: order, parent, name, kind, caption, shortcut, section code (* dated).
QStringList menuLines()
{
    // The number counts items per parent: operator[] starts an unseen parent at 0, so its first
    // item gets 1. A third item under the same parent gets 3 even if items of other parents stand
    // between them. Moving an item among its siblings therefore changes the golden lines.
    QStringList lines;
    QHash<QString, int> order;
    for (const TMainMenuItem &i : MainMenu::Items()) {
        const int n = ++order[i.Parent];
        // Parent and number are filled in first; the last call then replaces %3 to %8 in a single
        // pass. A caption or shortcut that contains a percent marker is thus copied as it stands
        // and not filled in again.
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6|%7%8")
                     .arg(i.Parent.isEmpty() ? QStringLiteral("-") : i.Parent)
                     .arg(n)
                     .arg(i.Name, kindText(i.Kind), i.Caption, i.Shortcut, i.SectionCode,
                          i.Dated ? QStringLiteral("*") : QString());
    }
    // Quick-access lines follow all the menu lines and start with "quick", so the golden file must
    // keep them at its end. The "|group" suffix appears only where BeginGroup is set.
    for (const TQuickAccessItem &q : MainMenu::QuickAccessItems())
        lines << QStringLiteral("quick|%1|%2|%3%4").arg(q.Name, q.Caption, q.Original,
                                                        q.BeginGroup ? QStringLiteral("|group") : QString());
    return lines;
}

// Base context for the tests: each view question is answered with yes, while every other field
// keeps its default. A test then changes just the fields it is about.
TMenuContext everything()
{
    TMenuContext c;
    c.HasViewRight = [](const QString &, bool) { return true; };
    return c;
}

// Items without a section code are left out, since a view right cannot be what decides them here.
// The result holds item names, not codes, so two visible items that share a code both appear.
QSet<QString> visibleCoded(const QHash<QString, TMenuItemState> &aStates)
{
    QSet<QString> r;
    for (const TMainMenuItem &i : MainMenu::Items())
        if (!i.SectionCode.isEmpty() && aStates.value(i.Name).Visible)
            r.insert(i.Name);
    return r;
}

} // namespace

class tst_MainMenu : public QObject {
    Q_OBJECT

private slots:
    void goldenTable()
    {
        QFile golden(QFINDTESTDATA("mainmenu.golden"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        // The file is read as raw bytes, so it needs plain newline endings; a carriage return
        // would stay in the line and fail the comparison. Skipping empty parts drops the piece
        // after the final newline, which would otherwise add one to the size.
        const QStringList expected = QString::fromUtf8(golden.readAll()).split(u'\n', Qt::SkipEmptyParts);
        const QStringList actual = menuLines();
        // The common part is compared before the sizes, so a failure shows the first differing
        // line and not just two counts. The size check afterwards catches lines added or missing
        // at the end.
        for (int i = 0; i < qMin(expected.size(), actual.size()); ++i)
            QCOMPARE(actual.at(i), expected.at(i));
        QCOMPARE(actual.size(), expected.size());
    }

    void shape()
    {
        int top = 0, submenus = 0, commands = 0;
        QSet<QString> names, codes;
        int dated = 0;
        for (const TMainMenuItem &i : MainMenu::Items()) {
            // Names must be unique because the state table is keyed by name and Find looks items
            // up by it.
            QVERIFY2(!names.contains(i.Name), qPrintable(i.Name));
            names.insert(i.Name);
            if (i.Parent.isEmpty())
                ++top;
            else
                QVERIFY2(names.contains(i.Parent), qPrintable(i.Name)); // parents come first
            (i.Kind == TMenuItemKind::Submenu ? submenus : commands)++;
            if (!i.SectionCode.isEmpty()) {
                // Names are collected here, not codes, so items sharing a section code count
                // separately.
                codes.insert(i.Name);
                dated += i.Dated;
            }
        }
        // Top-level items are counted again by kind, so the table holds 23 + 167 = 190 items, 13
        // of them without a parent. Adding or removing an item means updating these numbers along
        // with the golden file.
        QCOMPARE(top, 13);
        QCOMPARE(submenus, 23);
        QCOMPARE(commands, 167);
        QCOMPARE(codes.size(), 66);
        QCOMPARE(dated, 12);
        QCOMPARE(MainMenu::QuickAccessItems().size(), 15);
        // A quick-access entry may stand alone with an empty Original; otherwise it must name an
        // existing menu item.
        for (const TQuickAccessItem &q : MainMenu::QuickAccessItems())
            QVERIFY2(q.Original.isEmpty() || MainMenu::Find(q.Original), qPrintable(q.Name));
    }

    // Each section code alone shows exactly its item; the dated ones ask
    // with today's date.
    void permissionTable_data()
    {
        QTest::addColumn<QString>("item");
        for (const TMainMenuItem &i : MainMenu::Items())
            if (!i.SectionCode.isEmpty())
                QTest::newRow(qPrintable(i.Name)) << i.Name;
    }
    void permissionTable()
    {
        QFETCH(QString, item);
        const TMainMenuItem *granted = MainMenu::Find(item);
        TMenuContext c = everything();
        // A granted right is not enough for an item that its mode hides, so this mode is switched
        // on to let the right alone decide.
        c.EBelgeUsed = true;
        QList<QPair<QString, bool>> asked;
        // The lambda records each question and says yes only to the code of the row's item. It
        // captures by reference, which works because States is called while both locals are alive.
        c.HasViewRight = [&](const QString &aCode, bool aDated) {
            asked.append({aCode, aDated});
            return aCode == granted->SectionCode;
        };
        const auto states = MainMenu::States(c);
        // The items of that section (the stock reset shares the quick entry's).
        QSet<QString> ayniBolum;
        for (const TMainMenuItem &i : MainMenu::Items())
            if (i.SectionCode == granted->SectionCode)
                ayniBolum.insert(i.Name);
        QCOMPARE(visibleCoded(states), ayniBolum);
        // One question is expected per coded item, even where two items share a code. The number
        // must move together with the count of coded items in shape().
        QCOMPARE(asked.size(), 66);
        // Only questions about the granted code are checked for the date flag; the other codes get
        // their turn in their own rows.
        for (const auto &[code, dated] : asked) {
            if (code == granted->SectionCode)
                QCOMPARE(dated, granted->Dated);
        }
    }

    // The whole menu against the rights catalogue: every section code is a
    // section of the catalogue, dated exactly when the section has old- and
    // current-date rights; every section of the catalogue guards the menu
    // item of its window; the windows that change stock or documents have one.
    void sectionsOfTheWholeMenu()
    {
        QHash<QString, bool> bolumler; // section → dated
        // The walk is held in a std::function because the lambda has to call itself by name.
        const std::function<void(const TUygulamaYetkisi *)> dolas = [&](const TUygulamaYetkisi *aDugum) {
            // A node counts as a section by its direct children: one ending in ".görüntüle" or
            // ".günceltarih" is enough, and the latter also makes it dated.
            bool eylem = false, tarihli = false;
            for (const TUygulamaYetkisi *alt : aDugum->AltYetkiler()) {
                eylem = eylem || alt->Kod().endsWith(QStringLiteral(".görüntüle"));
                tarihli = tarihli || alt->Kod().endsWith(QStringLiteral(".günceltarih"));
                dolas(alt);
            }
            // The date nodes can have a view right beneath them too, but they are parts of a
            // section, so they are kept out of the map.
            const bool tarihDugumu = aDugum->Kod().endsWith(QStringLiteral(".eskitarih"))
                || aDugum->Kod().endsWith(QStringLiteral(".günceltarih"));
            // The key drops the root code and the dot after it, to match the form used in the
            // menu. With a three-letter root "abc", "abc.x.y" is cut at 4 and gives "x.y".
            if ((eylem || tarihli) && !tarihDugumu)
                bolumler.insert(aDugum->Kod().mid(TYetkiManager::KokKod.size() + 1), tarihli);
        };
        const TUygulamaYetkisi *kok = TYetkiManager::GetInstance().UygulamaYetkisi(TYetkiManager::KokKod);
        QVERIFY(kok);
        dolas(kok);
        // The last loop over the map would pass without checking anything if the walk had found
        // nothing, hence this lower bound.
        QVERIFY(bolumler.size() > 60);
        QSet<QString> kullanilan;
        for (const TMainMenuItem &i : MainMenu::Items()) {
            // Either code counts as guarding a section, but the dated flag is compared for
            // SectionCode alone.
            for (const QString &kod : {i.SectionCode, i.GuardCode}) {
                if (kod.isEmpty())
                    continue;
                QVERIFY2(bolumler.contains(kod), qPrintable(i.Name + u' ' + kod));
                kullanilan.insert(kod);
            }
            if (!i.SectionCode.isEmpty())
                QVERIFY2(i.Dated == bolumler.value(i.SectionCode), qPrintable(i.Name));
        }
        for (auto it = bolumler.cbegin(); it != bolumler.cend(); ++it)
            QVERIFY2(kullanilan.contains(it.key()), qPrintable(QStringLiteral("no menu item guards ") + it.key()));
        // The loops above also accept a section that is covered by a GuardCode; these windows must
        // carry a SectionCode of their own.
        for (const char *ad : {"miSiparisHazirlama", "miVerilenSiparisler", "btnStokSifirlama", "miAlisFaturasi",
                               "miPerakendeSatislar", "miReceteliSatislar", "miUrunTanimlari"})
            QVERIFY2(!MainMenu::Find(QString::fromLatin1(ad))->SectionCode.isEmpty(), ad);
    }

    void modeRules_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("visible");
        QTest::newRow("service menu outside") << "siServiceTools" << "" << false;
        QTest::newRow("service menu in service mode") << "siServiceTools" << "servis" << true;
        QTest::newRow("vademecum tools outside") << "siVademecumTools" << "" << false;
        QTest::newRow("vademecum item in service mode") << "btnVademecumKayit" << "servis" << true;
        QTest::newRow("cetas outside") << "btnCetasSessionSifirla" << "" << false;
        QTest::newRow("data transfer outside") << "miDataAktarim" << "" << false;
        QTest::newRow("data transfer in its mode") << "miDataAktarim" << "aktarim" << true;
        QTest::newRow("UTS reports without the client") << "miUtsServisRaporlari" << "" << false;
        QTest::newRow("UTS reports with the client") << "miUtsServisRaporlari" << "uts" << true;
        QTest::newRow("QR reader without a register") << "miOkcQrCodeReader" << "" << false;
        QTest::newRow("QR reader with a register") << "miOkcQrCodeReader" << "okc" << true;
        QTest::newRow("e-documents not used") << "btnEBelgeYonetimi" << "" << false;
        QTest::newRow("e-documents used") << "btnEBelgeYonetimi" << "ebelge" << true;
        QTest::newRow("never: Kur Girişi") << "miKurGirisi" << "servis" << false;
        QTest::newRow("always: Kullanıcı Değiştir") << "miKullaniciDegistir" << "" << true;
    }
    void modeRules()
    {
        QFETCH(QString, item);
        QFETCH(QString, mode);
        QFETCH(bool, visible);
        // All rights are granted, so only the mode decides. Each word sets at most one flag: "uts"
        // makes UtsReady true and the other four false, and an empty mode makes all five false.
        TMenuContext c = everything();
        c.ServiceMode = mode == QLatin1String("servis");
        c.DataTransferMode = mode == QLatin1String("aktarim");
        c.UtsReady = mode == QLatin1String("uts");
        c.OkcUsed = mode == QLatin1String("okc");
        c.EBelgeUsed = mode == QLatin1String("ebelge");
        QCOMPARE(MainMenu::States(c).value(item).Visible, visible);
    }

    // An invalid schema leaves only the service items usable; backups only on a local drive.
    void schemaAndDriveRules()
    {
        TMenuContext c = everything();
        c.ServiceMode = true;
        c.SchemaValid = false;
        QSet<QString> enabled;
        const auto states = MainMenu::States(c);
        for (auto it = states.cbegin(); it != states.cend(); ++it)
            if (it->Enabled)
                enabled.insert(it.key());
        // The whole set is compared, so an item wrongly enabled fails the test just as one wrongly
        // disabled does.
        QCOMPARE(enabled, (QSet<QString>{"siServis", "siServiceTools", "miFeedDatabase", "miUpdateDatabase",
                                         "miCreateDatabase", "miDropDatabase", "miVerifyDatabase"}));
        // The context is rebuilt to drop the service mode and the invalid schema. The two checks
        // then differ in LocalDrive alone.
        c = everything();
        QVERIFY(MainMenu::States(c).value(QStringLiteral("miYedekIslemleri")).Enabled);
        c.LocalDrive = false;
        QVERIFY(!MainMenu::States(c).value(QStringLiteral("miYedekIslemleri")).Enabled);
    }

    // Bulk changes without a section code check a right; the routine tools
    // run for every user; the service-mode schema and sample-data tools
    // need a super user.
    void guardedCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("super");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("runs");
        QTest::newRow("stock reset, plain user") << "btnStokSifirlama" << false << "" << true;
        QTest::newRow("stock reset, super user") << "btnStokSifirlama" << true << "" << true;
        QTest::newRow("official price list, plain user") << "miIEGMIlaclariniGuncelle" << false << "" << true;
        QTest::newRow("public discount import, plain user") << "miKamuEsdeger" << false << "" << true;
        QTest::newRow("serial count as stock, plain user") << "btnSeriAdedineStokAdedineAta" << false << "" << true;
        QTest::newRow("active-substance file, plain user") << "btnEtkenMaddeYukle" << false << "" << true;
        QTest::newRow("schema drop, plain user") << "miDropDatabase" << false << "" << false;
        QTest::newRow("sample data, super user") << "miFeedDatabase" << true << "" << true;
        QTest::newRow("VAT change, plain user") << "btnKdvDegisim" << false << "" << true;
        QTest::newRow("VAT file, plain user") << "btnKdvGuncelle" << false << "" << false;
        // Paired rows change only the right held, so the differing result comes from that right.
        QTest::newRow("patient merge without the right") << "btnHastaBirlestirme" << false << "" << false;
        QTest::newRow("patient merge with the right") << "btnHastaBirlestirme" << false << "tanımlar.hastatanımları"
                                                      << true;
        QTest::newRow("bulk SMS without the right") << "miGenelMesajGonderimi" << false << "" << false;
        QTest::newRow("bulk SMS with the right") << "miGenelMesajGonderimi" << false << "hizmetler.smsgönderme" << true;
        QTest::newRow("plain window") << "miUrunTanimlari" << false << "" << true;
    }
    void guardedCommands()
    {
        QFETCH(QString, item);
        QFETCH(bool, super);
        QFETCH(QString, right);
        QFETCH(bool, runs);
        const TMainMenuItem *i = MainMenu::Find(item);
        // Find may return null for an unknown name, and the next line dereferences the pointer.
        QVERIFY(i);
        QCOMPARE(MainMenu::MayRun(*i, super, [&](const QString &c, TYetkiAksiyonTipi) { return c == right; }), runs);
    }
};

// The guiless main runs the slots under a core application, so no display is needed. The moc
// include below is required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_MainMenu)
#include "tst_mainmenu.moc"
