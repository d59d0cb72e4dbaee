// The active-substance and indication windows (twins, every test runs for
// both) on a real database, driven by keys: a link added by typing its
// entry, a row without a choice refused, a changed entry updating its link,
// a deleted row removing only its link, an official-list product read-only,
// and the right of the product definitions inside every write.

#include "tests/stock/forms/UrunPencereFixture.h"

#include "common/ApplicationExceptions.h"
#include "stock/forms/FStokEtkenMadde.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/FRepoHareket.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QLineEdit>

using namespace kalmora::test;
using kalmora::ui::TDataSetState;

namespace {

// Holds what differs between the twin windows, so that each test body is written once and picks
// the table, column and texts through ikiz().
struct TIkiz {
    QString Sinif;
    QString Tip;       // the entries' GRUP_TYPE
    // Tablo and Kolon are put into the SQL text itself, because a table or column name cannot be a
    // bound value. They must stay fixed names from ikiz().
    QString Tablo;     // the links' table
    QString Kolon;     // the links' entry column
    QString Eksik;     // the missing-choice message
    QString BaslikEki; // after the product's name in the title
};

// Picks the set by the window's class name. Any name other than TFStokEtkenMadde gets the
// indication set, so a third window would need its own branch before the last return.
TIkiz ikiz(const QString &aSinif)
{
    if (aSinif == QLatin1String("TFStokEtkenMadde"))
        return {aSinif, QStringLiteral("S_ETKENM"), QStringLiteral("STOK_ETKEN"), QStringLiteral("STOK_ETKEN_MADDE_ID"),
                QStringLiteral("Etken Madde seçmelisiniz!"), QStringLiteral(" - Ürününe Ait Etken Madde Listesi")};
    return {aSinif, QStringLiteral("S_ENDIKASYON"), QStringLiteral("STOK_ENDIKASYON"),
            QStringLiteral("STOK_ENDIKASYON_MADDE_ID"), QStringLiteral("Endikasyon seçmelisiniz!"),
            QStringLiteral(" - Ürününe Ait Endikasyon Listesi")};
}

} // namespace

class TestStokEtkenMadde : public QObject {
    Q_OBJECT
    urunfx::UrunDb u;
    // The group, the products and the entries are stored once in initTestCase and shared by the
    // tests. init() empties the link tables but leaves these rows, so a test must not change or
    // delete them.
    int grup = 0;
    // The two products differ in IEGM: resmi is stored with "T", which is what
    // officialListProductIsReadOnly builds on, while serbest gets no such value and is the one the
    // editing tests use.
    int serbest = 0, resmi = 0;
    // Reading with [] gives 0 for a name that was never filled in, not an error, so a test must
    // spell the type and description exactly as initTestCase does.
    QHash<QString, QHash<QString, int>> girdiler; // type -> description -> id

    // Opens the window by class name and then looks it up among the top-level widgets, because the
    // call's result is not used. The caller gets a plain pointer and must check it for null;
    // cleanup() deletes the window.
    TFStokBagListesi *ac(const QString &aSinif, int aStok, const QString &aAdi)
    {
        TFRepoHareket::Execute(aSinif, nullptr, 0, false, false,
                               {{QStringLiteral("InitialStokID"), aStok}, {QStringLiteral("InitialStokAdi"), aAdi}},
                               fskNormal);
        // The first visible match wins. A window left visible by an earlier test could be returned
        // in place of the new one, which is why cleanup() hides before it deletes.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TFStokBagListesi *>(w); f && f->isVisible() && f->inherits(qPrintable(aSinif))) {
                showActive(f);
                return f;
            }
        return nullptr;
    }
    // Reads the linked entry ids from the table, not from the window's rows, so it shows what was
    // really stored. The ids come back in ascending order, and an expected list has to be in that
    // order too.
    QList<int> baglar(const TIkiz &aIkiz, int aStok)
    {
        QSqlQuery q(u.d.db);
        // The %1 stands twice and both places get the column name; the product id stays a bound
        // value.
        q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE STOK_ID = ? ORDER BY %1").arg(aIkiz.Kolon, aIkiz.Tablo));
        q.addBindValue(aStok);
        q.exec();
        QList<int> ids;
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
    // Stores a link behind the window's back, so it has to run before ac() for the window to list
    // it. The id comes from the fixture's counter, raised first, so it does not repeat an id
    // handed out before.
    void bagEkle(const TIkiz &aIkiz, int aStok, int aGirdi)
    {
        u.d.w->insert(aIkiz.Tablo, {{"ID", ++u.d.nextId}, {"ROW_VERSION", 1}, {"STOK_ID", aStok}, {aIkiz.Kolon, aGirdi}});
    }
    // Types the entry's name into the cell editor and saves the row with F2.
    static void sec(TFStokBagListesi *aWindow, const QString &aAciklama)
    {
        // An editor that Insert, "Yeni" or "Düzelt" has already opened is kept. F4 is sent to the
        // grid just when there is none.
        if (!aWindow->MasterGrid()->ActiveEditor())
            QTest::keyClick(aWindow->MasterGrid(), Qt::Key_F4);
        auto *editor = qobject_cast<TNorvik_cxEntityComboBox *>(aWindow->MasterGrid()->ActiveEditor());
        // A failed QVERIFY leaves this helper, not the test that called it. The test then goes on
        // and fails at its own next check.
        QVERIFY(editor);
        // Insert drops the list down (F4): typing goes to the text.
        editor->hidePopup();
        QVERIFY(showActive(aWindow));
        editor->lineEdit()->setFocus();
        // Selecting the old text makes typing replace it: on a row that shows KAFEİN, typing AĞRI
        // gives AĞRI and not both names joined.
        editor->lineEdit()->selectAll();
        typeText(editor->lineEdit(), aAciklama);
        // F2 goes to whatever widget has the focus after typing, as a real key press would. The
        // grid is the fallback when nothing has the focus.
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : aWindow->MasterGrid(), Qt::Key_F2);
        QTest::qWait(0); // the list is read again after the post
    }

private slots:
    // The order matters: the database is opened first, and the group must exist before the
    // products that carry its id.
    void initTestCase()
    {
        u.Open();
        grup = u.d.Grup(QStringLiteral("İLAÇ"));
        serbest = u.d.Urun(QStringLiteral("8690000000011"), QStringLiteral("PAROL"), grup);
        resmi = u.d.Urun(QStringLiteral("8690000000028"), QStringLiteral("MAJEZİK"), grup, {{"IEGM", "T"}});
        // Each description is stored once for each type, so the twins have entries of the same
        // name under separate ids. The tests compare ids, and a link to the other twin's entry
        // would be noticed.
        for (const QString tip : {QStringLiteral("S_ETKENM"), QStringLiteral("S_ENDIKASYON")})
            for (const QString ad : {QStringLiteral("PARASETAMOL"), QStringLiteral("KAFEİN"), QStringLiteral("AĞRI")})
                girdiler[tip][ad] = u.Grup(tip, ad);
    }
    // Runs before each data row. Emptying both link tables makes the tests independent of their
    // order, and setting the rights again undoes what writesNeedTheEditRight took away.
    void init()
    {
        u.d.Exec(QStringLiteral("DELETE FROM STOK_ETKEN"));
        u.d.Exec(QStringLiteral("DELETE FROM STOK_ENDIKASYON"));
        urunfx::Yetkiler(true, true, true);
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFStokBagListesi *>(w)) {
                // Several tests end with a row still in insert or edit. It is cancelled before the
                // window goes, so that no half-entered row is left to be handled while closing.
                if (auto *f = qobject_cast<TFStokBagListesi *>(w); f->Satirlar()->IsEditing())
                    f->Satirlar()->Cancel();
                // deleteLater() keeps the window alive until events are processed. Hidden, it is
                // already passed over by ac(), which looks at visible windows.
                w->hide();
                w->deleteLater();
            }
        QTest::qWait(0);
    }
    void cleanupTestCase() { u.Close(); }

    // Qt Test does not run a function ending in _data as a test of its own. The other _data
    // functions call this one, and the value in the column serves both as the class to open and as
    // the key for ikiz().
    void twins_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::newRow("active substances") << "TFStokEtkenMadde";
        QTest::newRow("indications") << "TFStokEndikasyon";
    }

    // Insert starts a row whose entry is typed; Enter saves the link with the product.
    void addingALink_data() { twins_data(); }
    void addingALink()
    {
        QFETCH(QString, sinif);
        const TIkiz t = ikiz(sinif);
        // Created before the window opens, so a message shown while opening is recorded as well;
        // the last check of this test wants none at all.
        TRecordedInteraction recorded;
        TFStokBagListesi *w = ac(sinif, serbest, QStringLiteral("PAROL"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("PAROL") + t.BaslikEki);
        QVERIFY(w->Duzenlenebilir());
        QTest::keyClick(w->MasterGrid(), Qt::Key_Insert);
        QCOMPARE(w->Satirlar()->State(), TDataSetState::dsInsert);
        sec(w, QStringLiteral("KAFEİN"));
        // Compares with the table first and with the window's rows afterwards: the link must be
        // stored, and the list must show the same entry once it has been read again.
        QCOMPARE(baglar(t, serbest), QList<int>{girdiler[t.Tip][QStringLiteral("KAFEİN")]});
        QCOMPARE(w->Satirlar()->State(), TDataSetState::dsBrowse);
        QCOMPARE(w->Satirlar()->rowCount(), 1);
        QCOMPARE(w->Satirlar()->FieldValue(0, QStringLiteral("Aciklama")).toString(), QStringLiteral("KAFEİN"));
        QVERIFY(w->Satirlar()->FieldValue(0, QStringLiteral("Id")).toInt() > 0);
        // "Yeni" on the tool bar starts the next row with its editor open.
        w->Button(QStringLiteral("btnNew"))->trigger();
        // The test stops with this second row unsaved. It is there to show that "Yeni" works
        // straight after a save, and cleanup() cancels it.
        QCOMPARE(w->Satirlar()->State(), TDataSetState::dsInsert);
        QVERIFY(w->MasterGrid()->ActiveEditor());
        QVERIFY(recorded.Record->Entries.isEmpty());
    }

    // Saving a new row without an entry is refused; it stays for a choice.
    void rowWithoutAChoiceIsRefused_data() { twins_data(); }
    void rowWithoutAChoiceIsRefused()
    {
        QFETCH(QString, sinif);
        const TIkiz t = ikiz(sinif);
        TRecordedInteraction recorded;
        TFStokBagListesi *w = ac(sinif, serbest, QStringLiteral("PAROL"));
        QVERIFY(w);
        w->Button(QStringLiteral("btnNew"))->trigger();
        w->Button(QStringLiteral("btnSave"))->trigger();
        // A recorded message is one text, the title and the body joined by "|". Comparing the
        // whole list also proves that the message came exactly once.
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Uyarı|") + t.Eksik});
        QCOMPARE(w->Satirlar()->State(), TDataSetState::dsInsert);
        QVERIFY(baglar(t, serbest).isEmpty());
    }

    // "Düzelt" and another entry: the same link now names it; no second link.
    void changingTheEntryUpdatesTheLink_data() { twins_data(); }
    void changingTheEntryUpdatesTheLink()
    {
        QFETCH(QString, sinif);
        const TIkiz t = ikiz(sinif);
        bagEkle(t, serbest, girdiler[t.Tip][QStringLiteral("KAFEİN")]);
        // The link's own id is noted before the change. The entry ids alone could not tell an
        // updated link from a deleted one followed by a new one; the comparison with bagId further
        // down can.
        const int bagId = u.d.Value(QStringLiteral("SELECT ID FROM %1 WHERE STOK_ID = ?").arg(t.Tablo), {serbest}).toInt();
        TFStokBagListesi *w = ac(sinif, serbest, QStringLiteral("PAROL"));
        QVERIFY(w);
        QCOMPARE(w->Satirlar()->rowCount(), 1);
        w->Button(QStringLiteral("btnEdit"))->trigger();
        QCOMPARE(w->Satirlar()->State(), TDataSetState::dsEdit);
        sec(w, QStringLiteral("AĞRI"));
        QCOMPARE(baglar(t, serbest), QList<int>{girdiler[t.Tip][QStringLiteral("AĞRI")]});
        QCOMPARE(u.d.Value(QStringLiteral("SELECT ID FROM %1 WHERE STOK_ID = ?").arg(t.Tablo), {serbest}).toInt(), bagId);
        QCOMPARE(w->Satirlar()->FieldValue(0, QStringLiteral("Aciklama")).toString(), QStringLiteral("AĞRI"));
    }

    // "Sil" asks; Yes removes that link alone, the entry stays in its list.
    void deletingALink_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<int>("cevap");
        QTest::newRow("active substances, Yes") << "TFStokEtkenMadde" << int(mrYes);
        QTest::newRow("indications, Yes") << "TFStokEndikasyon" << int(mrYes);
        QTest::newRow("active substances, No") << "TFStokEtkenMadde" << int(mrNo);
    }
    void deletingALink()
    {
        QFETCH(QString, sinif);
        QFETCH(int, cevap);
        const TIkiz t = ikiz(sinif);
        const int kafein = girdiler[t.Tip][QStringLiteral("KAFEİN")];
        const int parasetamol = girdiler[t.Tip][QStringLiteral("PARASETAMOL")];
        bagEkle(t, serbest, kafein);
        bagEkle(t, serbest, parasetamol);
        TRecordedInteraction recorded;
        // The answer has to be waiting before "Sil" is triggered, because the question is asked
        // and answered inside that call.
        recorded.Record->Answers.push_back(cevap);
        TFStokBagListesi *w = ac(sinif, serbest, QStringLiteral("PAROL"));
        QVERIFY(w);
        // Row 0 has to be KAFEİN, as the Yes case expects PARASETAMOL to remain. KAFEİN is linked
        // first and also comes first by name.
        w->MasterGrid()->setCurrentIndex(w->Satirlar()->index(0, w->Satirlar()->FindColumn(QStringLiteral("Aciklama"))));
        w->Button(QStringLiteral("btnDelete"))->trigger();
        QTest::qWait(0);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|Kayıt silinecektir, emin misiniz?")});
        // baglar() sorts by id, and the test does not rely on which entry got the lower one, so
        // the pair is put in order here.
        const QList<int> ikisi{std::min(kafein, parasetamol), std::max(kafein, parasetamol)};
        QCOMPARE(baglar(t, serbest), cevap == mrYes ? QList<int>{parasetamol} : ikisi);
        QCOMPARE(w->Satirlar()->rowCount(), cevap == mrYes ? 1 : 2);
        // The entry itself must survive in GRUP after either answer, since other products may be
        // linked to it.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM GRUP WHERE ID = ?"), {kafein}).toInt(), 1);
    }

    // An official-list product: the links are shown, nothing edits them.
    void officialListProductIsReadOnly_data() { twins_data(); }
    void officialListProductIsReadOnly()
    {
        QFETCH(QString, sinif);
        const TIkiz t = ikiz(sinif);
        bagEkle(t, resmi, girdiler[t.Tip][QStringLiteral("PARASETAMOL")]);
        TFStokBagListesi *w = ac(sinif, resmi, QStringLiteral("MAJEZİK"));
        QVERIFY(w);
        QVERIFY(!w->Duzenlenebilir());
        QCOMPARE(w->Satirlar()->rowCount(), 1);
        for (const char *name : {"btnNew", "btnEdit", "btnDelete", "btnSave", "btnCancel"})
            QVERIFY2(!w->Button(QString::fromLatin1(name))->isEnabled(), name);
        QTest::keyClick(w->MasterGrid(), Qt::Key_Insert);
        QTest::keyClick(w->MasterGrid(), Qt::Key_Return);
        QTest::keyClick(w->MasterGrid(), Qt::Key_Delete);
        // A disabled button cannot trigger its action, so the two handlers are also called
        // directly. They have to refuse by themselves and leave the list in dsBrowse without an
        // editor.
        w->btnNewClick();
        w->btnEditClick();
        QCOMPARE(w->Satirlar()->State(), TDataSetState::dsBrowse);
        QVERIFY(!w->MasterGrid()->ActiveEditor());
        QCOMPARE(w->Satirlar()->rowCount(), 1);
        QCOMPARE(baglar(t, resmi).size(), 1);
    }

    // Without the right to change product definitions a typed row is not
    // written (it stays in editing) and a delete is refused.
    void writesNeedTheEditRight_data() { twins_data(); }
    void writesNeedTheEditRight()
    {
        QFETCH(QString, sinif);
        const TIkiz t = ikiz(sinif);
        bagEkle(t, serbest, girdiler[t.Tip][QStringLiteral("KAFEİN")]);
        // The middle right is the one taken away. It is withdrawn before the window opens, and
        // both the delete and the new row are expected to fail with the message about the edit
        // right.
        urunfx::Yetkiler(true, false, true);
        TRecordedInteraction recorded;
        // Yes is prepared so that the delete gets past its question and is stopped by the missing
        // right, not by the answer.
        recorded.Record->Answers.push_back(mrYes);
        TFStokBagListesi *w = ac(sinif, serbest, QStringLiteral("PAROL"));
        QVERIFY(w);
        w->Button(QStringLiteral("btnDelete"))->trigger();
        w->Button(QStringLiteral("btnNew"))->trigger();
        auto *editor = qobject_cast<TNorvik_cxEntityComboBox *>(w->MasterGrid()->ActiveEditor());
        QVERIFY(editor);
        typeText(editor->lineEdit(), QStringLiteral("AĞRI"));
        w->Button(QStringLiteral("btnSave"))->trigger();
        QTest::qWait(0);
        // One check covers both attempts: the old link is still there, so nothing was deleted, and
        // no AĞRI link stands beside it, so nothing was added.
        QCOMPARE(baglar(t, serbest), QList<int>{girdiler[t.Tip][QStringLiteral("KAFEİN")]});
        QVERIFY(w->Satirlar()->IsEditing());
        const QStringList mesajlar = recorded.Record->Texts(QStringLiteral("message"));
        QVERIFY2(mesajlar.size() >= 1, qPrintable(mesajlar.join(u'\n')));
        // At least one message must have come, and each one must be the refusal. endsWith is used
        // because a recorded text starts with the dialog's title.
        for (const QString &m : mesajlar)
            QVERIFY2(m.endsWith(ExceptionMessages::DuzeltYetkisiYok), qPrintable(m));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStokEtkenMadde)
#include "tst_stoketkenmadde.moc"
