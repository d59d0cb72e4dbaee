/*
 * Drives the lookup combo box and its grid column editor through real key events and checks the
 * value, caption and row list that result. A provider supplies the rows, from an internal list, an
 * enumeration or a registered query, and SetListSource ties it to a combo by the names of its
 * value and caption fields. TLookupWindow puts the combo in a shown window and sends each key to
 * whichever widget has the keyboard at that moment, so the open or closed state of the list
 * decides where the next key lands. The grid tests decorate a column first, then open a cell and
 * look up the editor it creates.
 */
#include "GridTestSupport.h"
#include "UiTestSupport.h"

#include "data/EntityModel.h"
#include "tests/db/ListsFixture.h"
#include "ui/FRepoForm.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxLookupComboBox.h"
#include "ui/QueryRegistry.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace kalmora::test;

namespace {

// A window holding one lookup combo box, shown and focused.
struct TLookupWindow {
    // Must stay declared ahead of the combo: members are built in this order, and the combo's
    // constructor takes &form as its parent. The form then owns the combo and deletes it.
    TFRepoForm form;
    TNorvik_cxLookupComboBox *combo;
    explicit TLookupWindow(bool aWithButtons = false)
        : combo(aWithButtons ? new TNorvik_cxLookupComboBoxWithButtons(&form) : new TNorvik_cxLookupComboBox(&form))
    {
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(combo);
        layout->addWidget(new QLineEdit(&form));
        form.resize(400, 120);
    }
    // False means the window never became active or the combo did not take the focus. Wrap the
    // call in QVERIFY, since the key steps after it rely on both.
    bool Show()
    {
        if (!showActive(&form))
            return false;
        combo->setFocus();
        return combo->hasFocus();
    }
    // Where a key goes: the open list, else the combo (as the platform routes it).
    QWidget *Target() const
    {
        // An open popup takes the keys even though the combo had the focus before. Its inner focus
        // widget is preferred, and the popup itself serves when nothing inside it has the focus.
        QWidget *popup = QApplication::activePopupWidget();
        return popup ? popup->focusWidget() ? popup->focusWidget() : popup : combo;
    }
    // Target() is asked again for every character, so if the first letter opens the list, the rest
    // go to the list. The key code is Qt::Key_unknown, so only the event's text carries the
    // character.
    void Type(const QString &aText)
    {
        for (const QChar c : aText)
            QTest::sendKeyEvent(QTest::Click, Target(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    void Key(Qt::Key aKey) { QTest::keyClick(Target(), aKey); }
};

const QString kTaniListesi = QStringLiteral("test.TaniListesi");

} // namespace

class tst_LookupCombo : public QObject {
    Q_OBJECT

private slots:
    void emptyValue_data();
    void emptyValue();
    void enumerationSkippingTheFirst();
    void queryReadOnFirstDropDownAndPickedByKeyboard();
    void idValueOfTheInput();
    void gridColumnFromEnumeration();
    void withButtons();
};

void tst_LookupCombo::emptyValue_data()
{
    QTest::addColumn<bool>("changeNullValue");
    QTest::addColumn<QVariant>("empty");
    QTest::newRow("-1 by default") << true << QVariant(-1);
    QTest::newRow("null without ChangeNullValue") << false << QVariant();
}

void tst_LookupCombo::emptyValue()
{
    QFETCH(bool, changeNullValue);
    QFETCH(QVariant, empty);
    // Declared before the combo, so it is destroyed after it and the list source outlives its
    // user.
    TLookupComboBoxDataProvider provider;
    provider.AddItemToInternalList(5, QStringLiteral("BEŞ"));
    provider.BindInternalList();
    TNorvik_cxLookupComboBox combo;
    combo.SetChangeNullValue(changeNullValue);
    QCOMPARE(combo.EditValue(), empty);   // no list yet
    combo.SetListSource(&provider, QStringLiteral("Id"), QStringLiteral("DisplayText"));
    QCOMPARE(combo.EditValue(), empty);
    combo.SetEditValue(5);
    QCOMPARE(combo.EditValue(), QVariant(5));
    QCOMPARE(combo.currentText(), QStringLiteral("BEŞ"));
    combo.SetEditValue(QVariant());
    QCOMPARE(combo.EditValue(), empty);
    // With a list bound, a value that matches no row is not kept: 77 reads back as -1, or as a
    // null QVariant when ChangeNullValue is off.
    combo.SetEditValue(77);   // no such row
    QCOMPARE(combo.EditValue(), empty);
}

void tst_LookupCombo::enumerationSkippingTheFirst()
{
    const QStringList captions{"Hepsi", "Depolar", "Eczaneler", "Genel Giderler", "Diğer"};
    // The last argument leaves out the first caption but does not renumber the rest: "Genel
    // Giderler" sits at row 2 of the combo, yet its value is still int(chtGenelGiderler), as the
    // end of the test checks.
    auto provider = TLookupComboBoxDataProvider::BuildWithEnumeration<TCariHesapTipi>(nullptr, captions, true);
    TLookupWindow window;
    window.combo->SetListSource(provider.get(), QStringLiteral("Id"), QStringLiteral("DisplayText"));
    QStringList shown;
    for (int i = 0; i < window.combo->count(); ++i)
        shown << window.combo->itemText(i);
    QCOMPARE(shown, captions.mid(1));
    QVERIFY(window.Show());
    window.Type(QStringLiteral("G"));   // drops down and finds "Genel Giderler"
    QVERIFY(window.combo->view()->isVisible());
    window.Key(Qt::Key_Return);
    QVERIFY(!window.combo->view()->isVisible());
    QCOMPARE(window.combo->currentText(), QStringLiteral("Genel Giderler"));
    QCOMPARE(window.combo->EditValue(), QVariant(int(chtGenelGiderler)));
}

void tst_LookupCombo::queryReadOnFirstDropDownAndPickedByKeyboard()
{
    RegisterEntityModel();
    QSqlDatabase db = objectsDatabase();
    RowWriter w(db);
    int id = 0, astim = 0;
    // IDs are given out from 1 in list order, so J45 gets 2 (kept in astim) and K29 gets 4, the
    // number expected at the end.
    for (const auto &[kod, aciklama] : QList<QPair<QString, QString>>{{"A09", "İSHAL"},
                                                                       {"J45", "ASTIM"},
                                                                       {"J45.0", "ALERJİK ASTIM"},
                                                                       {"K29", "GASTRİT"}}) {
        w.insert(QStringLiteral("GRUP"), {{"ID", ++id}, {"ROW_VERSION", 1}, {"GRUP_TYPE", "TANI"}, {"KOD", kod},
                                          {"ACIKLAMA", aciklama}});
        if (kod == QLatin1String("J45"))
            astim = id;
    }
    // The aliases "Id" and "DisplayText" must match the field names passed to SetListSource, and
    // :tip is filled from the parameter list given to BindQuery. The registry is a shared
    // instance, so the entry is taken out again at the end of the test.
    TQueryRegistry::Instance().Register(
        {kTaniListesi,
         QStringLiteral("SELECT ID AS \"Id\", KOD || ' ' || ACIKLAMA AS \"DisplayText\" FROM GRUP "
                        "WHERE GRUP_TYPE = :tip ORDER BY KOD"),
         QStringLiteral("ID"), QStringLiteral("Tanılar")});
    TLookupComboBoxDataProvider provider;
    provider.BindQuery(db, kTaniListesi, {{QStringLiteral("tip"), QStringLiteral("TANI")}});
    TLookupWindow window;
    window.combo->SetListSource(&provider, QStringLiteral("Id"), QStringLiteral("DisplayText"));
    // Unlike 77 in emptyValue, a value set before the query has run cannot be checked against
    // rows, so it is held as it is and gets its caption once the list is read.
    window.combo->SetEditValue(astim);   // kept until the rows are read
    QVERIFY(!provider.IsOpen());
    QCOMPARE(window.combo->count(), 0);
    QCOMPARE(window.combo->EditValue(), QVariant(astim));

    QVERIFY(window.Show());
    window.Key(Qt::Key_F4);   // drops down: the rows are read now
    QVERIFY(provider.IsOpen());
    QCOMPARE(window.combo->count(), 4);
    QCOMPARE(window.combo->currentText(), QStringLiteral("J45 ASTIM"));
    // Closes the list so that the next Type starts at the combo and not in the popup.
    window.Key(Qt::Key_Escape);

    window.Type(QStringLiteral("K"));
    QVERIFY(window.combo->view()->isVisible());
    window.Key(Qt::Key_Return);
    QCOMPARE(window.combo->currentText(), QStringLiteral("K29 GASTRİT"));
    window.Key(Qt::Key_Up);   // closed: the manager moves on, the value stays
    // 4 is the ID of K29, the row picked with Return.
    QCOMPARE(window.combo->EditValue(), QVariant(4));

    TQueryRegistry::Instance().Unregister(kTaniListesi);
    // The name has just been unregistered, so binding to it must throw.
    TLookupComboBoxDataProvider unbound;
    QVERIFY_THROWS_EXCEPTION(Exception, unbound.BindQuery(db, kTaniListesi));
}

void tst_LookupCombo::idValueOfTheInput()
{
    TLookupComboBoxDataProvider provider;
    provider.AddItemToInternalList(3, QStringLiteral("ÜÇ"));
    provider.AddItemToInternalList(4, QStringLiteral("DÖRT"));
    provider.BindInternalList();
    TNorvik_cxLookupComboBox combo;
    combo.SetListSource(&provider, QStringLiteral("Id"), QStringLiteral("DisplayText"));
    // With nothing selected the input reports the same -1 as the combo's default empty value.
    QCOMPARE(combo.InputProperties()->IDValue(), -1);
    combo.InputProperties()->SetIDValue(4);
    QCOMPARE(combo.currentText(), QStringLiteral("DÖRT"));
    QCOMPARE(combo.InputProperties()->IDValue(), 4);
}

void tst_LookupCombo::gridColumnFromEnumeration()
{
    using kalmora::ui::TGridField;
    kalmora::ui::TGridModel model;
    auto *rows = new TListRowSource({TGridField{QStringLiteral("ADI")}, TGridField{QStringLiteral("HESAP_TIPI")}},
                                    {{QStringLiteral("SELVİ"), int(chtDepolar)}});
    // The model takes over the row source here, so the raw pointer must not be deleted by the
    // test.
    model.Open(std::unique_ptr<kalmora::ui::IGridRowSource>(rows));
    kalmora::ui::TNorvik_cxGrid grid;
    grid.SetDataSource(&model);
    const QStringList captions{"Hepsi", "Depolar", "Eczaneler", "Genel Giderler", "Diğer"};
    // Passing the grid and column 1 also decorates that column, which is why the model is open and
    // attached to the grid beforehand.
    auto provider =
        TLookupComboBoxDataProvider::BuildWithEnumeration<TCariHesapTipi>(nullptr, captions, true, &grid, 1);
    QCOMPARE(model.Column(1).Properties, QStringLiteral("LookupComboBoxEx"));
    QCOMPARE(provider->DisplayTextOf(int(chtDepolar), QStringLiteral("Id"), QStringLiteral("DisplayText")),
             QStringLiteral("Depolar"));
    QVERIFY(showFocused(&grid));

    // The cell edits with the lookup combo box, by keyboard, and stores the ordinal.
    const QModelIndex cell = model.index(0, 1);
    grid.setCurrentIndex(cell);
    // The cast calls the base class's public edit(index), whatever the grid class declares under
    // the same name.
    static_cast<QAbstractItemView &>(grid).edit(cell);
    auto *editor = grid.findChild<TNorvik_cxLookupComboBox *>();
    QVERIFY(editor);
    QCOMPARE(editor->currentText(), QStringLiteral("Depolar"));
    // Of the four captions left, only "Eczaneler" starts with E, so one letter is enough to find
    // it.
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QStringLiteral("E"), Qt::NoModifier);
    QVERIFY(editor->view()->isVisible());
    // This first Return goes to the popup and only picks the row; the editor needs a second one to
    // commit. The visibility check above has to pass first, or there would be no active popup to
    // dereference.
    QTest::keyClick(QApplication::activePopupWidget()->focusWidget(), Qt::Key_Return);
    QCOMPARE(editor->currentText(), QStringLiteral("Eczaneler"));
    QTest::keyClick(editor, Qt::Key_Return);   // commits the cell
    // Post() is tried first; if it returns false, the test still passes when the model is already
    // back in browse state with nothing left to post.
    QVERIFY(model.Post() || model.State() == kalmora::ui::TDataSetState::dsBrowse);
    QCOMPARE(model.Value(0, 1), QVariant(int(chtEczaneler)));
}

// "LookupComboBoxWithButtons": typing stays in the edit part, and a button
// handler takes the place of the drop-down; its grid columns keep the class.
void tst_LookupCombo::withButtons()
{
    TLookupComboBoxDataProvider provider;
    provider.AddItemToInternalList(1, QStringLiteral("ASTIM"));
    provider.AddItemToInternalList(2, QStringLiteral("GASTRİT"));
    provider.BindInternalList();
    TLookupWindow window(true);
    // Valid only because the window was built with true, which makes its combo the class with
    // buttons.
    auto *combo = static_cast<TNorvik_cxLookupComboBoxWithButtons *>(window.combo);
    combo->SetListSource(&provider, QStringLiteral("Id"), QStringLiteral("DisplayText"));
    QVERIFY(window.Show());

    window.Type(QStringLiteral("G"));
    // In the plain combo the same kind of key opens the list, as the "G" in
    // enumerationSkippingTheFirst does.
    QVERIFY(!combo->view()->isVisible());
    QVERIFY(combo->lineEdit()->text().startsWith(QLatin1Char('G')));
    QCOMPARE(combo->count(), 2);   // typed text never becomes a row

    window.Key(Qt::Key_F4);   // no handler: the list opens as usual
    QVERIFY(combo->view()->isVisible());
    // The list has to be closed here, or the next F4 would go to the popup and not reach the
    // combo's button handler.
    window.Key(Qt::Key_Escape);
    QVERIFY(!combo->view()->isVisible());

    QList<QPair<QObject *, int>> clicks;
    combo->SetOnButtonClick([&clicks](QObject *aSender, int aIndex) { clicks.append({aSender, aIndex}); });
    window.Key(Qt::Key_F4);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0).first, static_cast<QObject *>(combo));
    QCOMPARE(clicks.at(0).second, 0);
    QVERIFY(!combo->view()->isVisible());

    kalmora::ui::TGridModel model;
    model.Open(std::unique_ptr<kalmora::ui::IGridRowSource>(
        new TListRowSource({kalmora::ui::TGridField{QStringLiteral("TANI")}}, {{2}})));
    kalmora::ui::TNorvik_cxGrid grid;
    grid.SetDataSource(&model);
    // Set before DecorateColumn, which keeps this class. The enumeration column in
    // gridColumnFromEnumeration, given none beforehand, ends up as "LookupComboBoxEx".
    model.Column(0).Properties = kalmora::ui::LookupComboBoxWithButtons;
    TLookupComboBoxDataProvider::DecorateColumn(&grid, 0, &provider, QStringLiteral("Id"), QStringLiteral("DisplayText"));
    QCOMPARE(model.Column(0).Properties, kalmora::ui::LookupComboBoxWithButtons);
    QVERIFY(showFocused(&grid));
    const QModelIndex cell = model.index(0, 0);
    grid.setCurrentIndex(cell);
    static_cast<QAbstractItemView &>(grid).edit(cell);
    // Searching for the derived class proves the cell opened the editor with buttons, as a plain
    // lookup combo would not be found. The stored 2 then shows as "GASTRİT".
    auto *editor = grid.findChild<TNorvik_cxLookupComboBoxWithButtons *>();
    QVERIFY(editor);
    QCOMPARE(editor->currentText(), QStringLiteral("GASTRİT"));
}

QTEST_MAIN(tst_LookupCombo)
#include "tst_lookupcombo.moc"
