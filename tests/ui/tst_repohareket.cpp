#include "UiTestSupport.h"

#include "common/ApplicationExceptions.h"
#include "data/StokSayim.h"
#include "stock/StokSayimService.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoKart.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace kalmora::test;
using kalmora::ui::TDataSetState;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;

namespace {

// Count lines as a stock document's lines: a line posted without a product
// is refused the way stock documents refuse it.
class TSayimRowSource : public kalmora::ui::TEntityRowSource {
public:
    using TEntityRowSource::TEntityRowSource;
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        if (aValues.value(0).toInt() <= 0)
            throw EStokHareketStokCannotBeEmpty();
        return TEntityRowSource::Post(aRow, aValues);
    }
};

// A stock count as a list of lines: product, counted quantity (required), price.
class TFSampleSayim : public TFRepoHareket {
    Q_OBJECT
public:
    explicit TFSampleSayim(QWidget *aOwner = nullptr) : TFRepoHareket(aOwner), Lines(new TGridModel(this))
    {
        setWindowTitle(QStringLiteral("Stok Sayımı"));
        Aciklama = new TNorvik_cxTextEdit(tsFisBilgileri());
        Aciklama->setObjectName(QStringLiteral("edtAciklama"));
        (new QVBoxLayout(tsFisBilgileri()))->addWidget(Aciklama);
        connect(Lines, &TGridModel::StateChanged, this, [this](TDataSetState aState) {
            if (aState == TDataSetState::dsEdit || aState == TDataSetState::dsInsert)
                InputControlManager()->SetModified(true);
        });
    }

    void NewEntity() override
    {
        Open({});
        InputControlManager()->SetModified(false);
    }
    void LoadEntity(int) override
    {
        QList<kalmora::orm::Entity *> rows;
        for (TStokSayim *sayim : FService.GetAllList())
            rows << sayim;
        Open(rows);
        InputControlManager()->SetModified(false);
    }

    TGridModel *Lines;
    TSayimRowSource *Source = nullptr;
    TNorvik_cxTextEdit *Aciklama;

protected:
    void SaveEntity() override
    {
        std::vector<std::unique_ptr<kalmora::orm::Entity>> created = Source->TakeCreated();
        FService.StartTransaction();
        try {
            for (auto &line : created) {
                FService.SetEntity(std::unique_ptr<TStokSayim>(static_cast<TStokSayim *>(line.release())));
                FService.Save();
            }
            FService.Commit();
        } catch (...) {
            FService.Rollback();
            throw;
        }
        InputControlManager()->SetModified(false);
        FinishSave(1);
    }

private:
    void Open(QList<kalmora::orm::Entity *> aRows)
    {
        auto source = std::make_unique<TSayimRowSource>(
            *kalmora::orm::Model::Class<TStokSayim>(),
            QStringList{QStringLiteral("Stok"), QStringLiteral("SayimMiktar"), QStringLiteral("Fiyat")}, aRows);
        Source = source.get();
        Lines->Open(std::move(source));
        Lines->Column(0).Caption = QStringLiteral("Ürün");
        Lines->Column(1).Caption = QStringLiteral("Sayım Miktarı");
        Lines->Column(1).Required = true;
        Lines->Column(2).Caption = QStringLiteral("Fiyat");
        MasterGrid()->SetDataSource(Lines);
    }

    TStokSayimService FService;
};

// Another document window, for the single-instance launch.
class TFSampleListe : public TFRepoHareket {
    Q_OBJECT
public:
    using TFRepoHareket::TFRepoHareket;
    void NewEntity() override {}
    void LoadEntity(int) override {}
};

// Windows whose bar handlers fail: an engine's refusal, and a fault of
// another kind (a library's exception).
void Raise(bool aOwn)
{
    if (aOwn)
        throw Exception(QStringLiteral("[kalmora.alışlar.alışfaturası]\r\nYetki Kodu Bulunamadı!"));
    throw std::runtime_error("liste okunamadı");
}

class TFHataliBelge : public TFRepoHareket {
    Q_OBJECT
public:
    TFHataliBelge()
    {
        Aciklama = new QLineEdit(tsFisBilgileri());
        (new QVBoxLayout(tsFisBilgileri()))->addWidget(Aciklama);
    }
    QLineEdit *Aciklama;
    void NewEntity() override {}
    void LoadEntity(int) override {}
    void btnSelectClick() override { Raise(Own); }
    void btnDeleteClick() override { Raise(Own); }
    bool Own = true;
};

class TFHataliKart : public TFRepoKart {
    Q_OBJECT
public:
    using TFRepoKart::TFRepoKart;
    void NewEntity() override {}
    void LoadEntity(int) override {}
    void btnDeleteClick() override { Raise(Own); }
    bool Own = true;
};

template <class T>
T *openWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<T *>(w); form && form->isVisible())
            return form;
    return nullptr;
}

void typeInEditor(TNorvik_cxGrid *aGrid, const QString &aText)
{
    QWidget *editor = aGrid->ActiveEditor();
    QVERIFY(editor);
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        line = editor->findChild<QLineEdit *>();
    QVERIFY(line);
    QTest::keyClicks(line, aText);
}

} // namespace

class tst_RepoHareket : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    int m_stokId = 0;
    int m_ikinciStokId = 0; // a count holds a product once: the second line's

    int Counted(double aMiktar)
    {
        return m_db.Value("SELECT count(*) FROM STOK_SAYIM WHERE SAYIM_MIKTAR = ?", {aMiktar}).toInt();
    }
    int LineCount() { return m_db.Value("SELECT count(*) FROM STOK_SAYIM").toInt(); }

    // A new count, shown; entering its empty line grid starts the first line.
    TFSampleSayim *OpenNew(bool aEnterGrid = true)
    {
        TFRepoHareket::Execute<TFSampleSayim>(nullptr, 0, false, false, {}, fskNormal);
        auto *document = openWindow<TFSampleSayim>();
        if (!document || !showActive(document))
            return nullptr;
        if (aEnterGrid)
            document->MasterGrid()->setFocus();
        else
            document->Aciklama->setFocus();
        return document;
    }

    // Types the product id into the new line's editor and the quantity into
    // the next column, leaves the line with Down (it is posted) and the
    // cell's editor with Esc.
    void TypeLine(TNorvik_cxGrid *aGrid, const QString &aQuantity)
    {
        typeInEditor(aGrid, QString::number(m_stokId));
        QTest::keyClick(aGrid->ActiveEditor(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(aGrid->currentIndex().column(), 1);
        typeInEditor(aGrid, aQuantity);
        QTest::keyClick(aGrid->ActiveEditor(), Qt::Key_Down);
        QCOMPARE(aGrid->DataSource()->State(), TDataSetState::dsBrowse);
        // Esc leaves the cell's editor of the posted line (and not the window).
        QTest::keyClick(aGrid->ActiveEditor(), Qt::Key_Escape);
        QVERIFY(!aGrid->ActiveEditor());
        QCOMPARE(aGrid->DataSource()->State(), TDataSetState::dsBrowse);
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        QVERIFY(m_db.Exec("INSERT INTO STOK (URUN_ADI, ROW_VERSION) VALUES ('ASPİRİN', 1)"));
        m_stokId = m_db.Value("SELECT max(ID) FROM STOK").toInt();
        QVERIFY(m_stokId > 0);
        QVERIFY(m_db.Exec("INSERT INTO STOK (URUN_ADI, ROW_VERSION) VALUES ('PAROL', 1)"));
        m_ikinciStokId = m_db.Value("SELECT max(ID) FROM STOK").toInt();
        QCOMPARE(QString::number(m_ikinciStokId).size(), QString::number(m_stokId).size());
    }
    void cleanupTestCase() { m_db.Close(); }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TFRepoHareket *>(w)) {
                form->InputControlManager()->SetModified(false);
                form->close();
            }
        QTest::qWait(0);
        m_db.Exec("DELETE FROM STOK_SAYIM");
    }

    // Entering the empty grid starts a line; after a posted line a digit
    // starts the next one with it. Save refuses a line while its required
    // quantity is empty, and saves the value being typed once it is given.
    void digitLineRequiredColumn()
    {
        TRecordedInteraction messages;
        TFSampleSayim *document = OpenNew();
        QVERIFY(document);
        TNorvik_cxGrid *grid = document->MasterGrid();
        QCOMPARE(document->Lines->rowCount(), 1);
        QCOMPARE(document->Lines->State(), TDataSetState::dsInsert);
        TypeLine(grid, QStringLiteral("4"));
        QCOMPARE(document->windowTitle(), QStringLiteral("(Düzeltme) Stok Sayımı"));

        const QString id = QString::number(m_ikinciStokId);
        QTest::keyClick(grid, Qt::Key(Qt::Key_0 + id.at(0).digitValue()));
        QCOMPARE(document->Lines->rowCount(), 2);
        QCOMPARE(document->Lines->State(), TDataSetState::dsInsert);
        QCOMPARE(grid->currentIndex(), document->Lines->index(1, 0));
        typeInEditor(grid, id.mid(1));
        QCOMPARE(qobject_cast<QLineEdit *>(grid->ActiveEditor())->text(), id);

        document->Button(QStringLiteral("btnSave"))->trigger();
        QCOMPARE(messages.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Sayım Miktarı alanına geçerli bir değer girmelisiniz!")});
        QCOMPARE(document->Lines->State(), TDataSetState::dsInsert);
        QCOMPARE(LineCount(), 0);

        // The refused column has the focus and its editor: the quantity goes in there.
        QCOMPARE(grid->currentIndex(), document->Lines->index(1, 1));
        typeInEditor(grid, QStringLiteral("5"));
        document->Button(QStringLiteral("btnSave"))->trigger();
        QCOMPARE(document->Lines->State(), TDataSetState::dsBrowse);
        QCOMPARE(Counted(4), 1);
        QCOMPARE(Counted(5), 1);
        QCOMPARE(document->windowTitle(), QStringLiteral("Stok Sayımı"));
    }

    // A line without a product is dropped at Save, the focus in the line
    // grid or in the header; the others are saved.
    void emptyLineDropped_data()
    {
        QTest::addColumn<bool>("focusInHeader");
        QTest::newRow("focus in the grid") << false;
        QTest::newRow("focus in the header") << true;
    }

    void emptyLineDropped()
    {
        QFETCH(bool, focusInHeader);
        TFSampleSayim *document = OpenNew();
        QVERIFY(document);
        TNorvik_cxGrid *grid = document->MasterGrid();
        TypeLine(grid, QStringLiteral("2"));

        // A second line: a quantity, no product.
        QTest::keyClick(grid, Qt::Key_Insert);
        QCOMPARE(document->Lines->rowCount(), 2);
        QCOMPARE(document->Lines->State(), TDataSetState::dsInsert);
        QTest::keyClick(grid->ActiveEditor(), Qt::Key_Right, Qt::ControlModifier);
        typeInEditor(grid, QStringLiteral("3"));
        if (focusInHeader) {
            document->Aciklama->setFocus();
            QTRY_VERIFY(!grid->ActiveEditor());
            QCOMPARE(document->Lines->State(), TDataSetState::dsInsert);
        }

        document->Button(QStringLiteral("btnSave"))->trigger();
        QCOMPARE(document->Lines->rowCount(), 1);
        QCOMPARE(document->Lines->State(), TDataSetState::dsBrowse);
        QCOMPARE(Counted(2), 1);
        QCOMPARE(Counted(3), 0);
        QCOMPARE(LineCount(), 1);
    }

    void deferredGridSteps()
    {
        TFSampleSayim *document = OpenNew(false);
        QVERIFY(document);
        TNorvik_cxGrid *grid = document->MasterGrid();

        // Appending waits for the current event to finish.
        document->RequestAppendRecord(grid);
        QCOMPARE(document->Lines->rowCount(), 0);
        QTRY_COMPARE(document->Lines->rowCount(), 1);
        QCOMPARE(document->Lines->State(), TDataSetState::dsInsert);
        QCOMPARE(grid->currentIndex(), document->Lines->index(0, 0));

        // No editor open: nothing changes.
        grid->setCurrentIndex(document->Lines->index(0, 2));
        document->RequestFocusFirstItem(grid);
        QTest::qWait(20);
        QCOMPARE(grid->currentIndex().column(), 2);

        // An open editor is closed with its value, the first column focused.
        QVERIFY(grid->OpenEditor());
        typeInEditor(grid, QStringLiteral("7"));
        document->RequestFocusFirstItem(grid);
        QVERIFY(grid->ActiveEditor());
        QTRY_COMPARE(grid->currentIndex().column(), 0);
        QVERIFY(!grid->ActiveEditor());
        QCOMPARE(document->Lines->Value(0, 2).toString(), QStringLiteral("7"));
    }

    void escCancelsLineThenCloses()
    {
        QPointer<TFSampleSayim> document = OpenNew();
        QVERIFY(document);
        QCOMPARE(document->Lines->rowCount(), 1);
        QTest::keyClick(document->MasterGrid()->ActiveEditor(), Qt::Key_Escape);
        QCOMPARE(document->Lines->rowCount(), 0);
        QVERIFY(document->isVisible());

        // The window is modified by the line it had: Esc asks, No closes.
        document->Aciklama->setFocus();
        TSeenDialog seen;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Yapılan değişiklikleri kaydetmek istiyor musunuz?"), [&seen](QWidget *dialog) {
            seen.Text = dialog->findChild<QLabel *>(QStringLiteral("Message"))->text();
            dialog->findChild<QPushButton *>(QStringLiteral("No"))->click();
        });
        QTest::keyClick(document->Aciklama, Qt::Key_Escape);
        QCOMPARE(seen.Text, QStringLiteral("Yapılan değişiklikleri kaydetmek istiyor musunuz?"));
        QTRY_VERIFY(!document);
    }

    // No before New: the new document shows no unsaved-changes marker.
    void newAfterNo()
    {
        TFSampleSayim *document = OpenNew();
        QVERIFY(document);
        document->Aciklama->setFocus();
        typeText(document->Aciklama, QStringLiteral("ocak"));
        QCOMPARE(document->Aciklama->text(), QStringLiteral("OCAK"));
        QCOMPARE(document->windowTitle(), QStringLiteral("(Düzeltme) Stok Sayımı"));
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Yapılan değişiklikleri kaydetmek istiyor musunuz?"),
                       [](QWidget *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("No"))->click(); });
        document->Button(QStringLiteral("btnNew"))->trigger();
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(document->windowTitle(), QStringLiteral("Stok Sayımı"));
        QCOMPARE(LineCount(), 0);
    }

    // What a bar handler raises is shown in the window's message and the
    // window goes on (a second press shows it again): it never ends the program.
    void barHandlerErrorsAreShown_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("press"); // a key, or the name of the bar's button
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("message");
        const QString yetki = QStringLiteral("Yetki Kodu Bulunamadı!");
        QTest::newRow("document, Seçim by F6") << "document" << "F6" << true << yetki;
        QTest::newRow("document, Seçim clicked") << "document" << "btnSelect" << true << yetki;
        QTest::newRow("document, Sil clicked, a library's fault") << "document" << "btnDelete" << false
                                                                  << "liste okunamadı";
        QTest::newRow("card, Sil clicked") << "card" << "btnDelete" << true << yetki;
        QTest::newRow("card, Sil clicked, a library's fault") << "card" << "btnDelete" << false
                                                              << "liste okunamadı";
    }
    void barHandlerErrorsAreShown()
    {
        QFETCH(QString, window);
        QFETCH(QString, press);
        QFETCH(bool, own);
        QFETCH(QString, message);
        std::unique_ptr<TFRepoEntityForm> form;
        if (window == QLatin1String("document")) {
            auto belge = std::make_unique<TFHataliBelge>();
            belge->Own = own;
            form = std::move(belge);
        } else {
            auto kart = std::make_unique<TFHataliKart>();
            kart->Own = own;
            form = std::move(kart);
        }
        QVERIFY(showActive(form.get()));
        for (int press_ = 0; press_ < 2; ++press_) {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Hata"), message, QStringLiteral("OK"));
            if (press == QLatin1String("F6")) {
                // With the focus in the window's header, as the user works.
                auto *belge = static_cast<TFHataliBelge *>(form.get());
                belge->Aciklama->setFocus();
                QVERIFY(keyClickActive(belge->Aciklama, Qt::Key_F6));
            } else {
                auto *button = qobject_cast<QToolButton *>(form->BarManager()->widgetForAction(form->Button(press)));
                QVERIFY(button);
                QTest::mouseClick(button, Qt::LeftButton);
            }
            QVERIFY(dialogs.waitAllAnswered());
            QVERIFY(form->isVisible());
        }
    }

    // The bar's separators stand only between shown buttons: the hidden
    // "Liste" and "Yardım" leave no run of two nor one at an end, and follow
    // the buttons as they show and hide again.
    void barSeparatorsBetweenShownButtons()
    {
        TFSampleListe form;
        QVERIFY(showActive(&form));
        QToolBar *bar = form.BarManager();
        // What the bar shows, a separator as '|'.
        const auto shown = [bar] {
            QStringList items;
            for (QAction *a : bar->actions())
                if (a->isVisible())
                    items << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
            return items.join(u' ');
        };
        const QString tidy = QStringLiteral(
            "btnNew btnDelete | btnSave btnCancel | btnSelect | btnDetail | btnSelectAll btnSelectNone | btnClose");
        QCOMPARE(shown(), tidy);
        form.Button(QStringLiteral("btnHelp"))->setVisible(true);
        QCOMPARE(shown(), QStringLiteral("btnNew btnDelete | btnSave btnCancel | btnSelect | btnDetail | "
                                         "btnSelectAll btnSelectNone | btnHelp | btnClose"));
        form.Button(QStringLiteral("btnHelp"))->setVisible(false);
        for (const char *name : {"btnNew", "btnDelete"})
            form.Button(QString::fromLatin1(name))->setVisible(false);
        QCOMPARE(shown(), tidy.mid(QStringLiteral("btnNew btnDelete | ").size()));
        for (const char *name : {"btnSelectAll", "btnSelectNone", "btnClose"})
            form.Button(QString::fromLatin1(name))->setVisible(false);
        QCOMPARE(shown(), QStringLiteral("btnSave btnCancel | btnSelect | btnDetail"));
    }

    void onlyOneInstance()
    {
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.show();
        QVERIFY(TFRepoHareket::Execute<TFSampleSayim>(&main, 0, false, true, {}, fskNone, true));
        TFRepoHareket::Execute<TFSampleListe>(&main, 0, false, false);
        QCOMPARE(area->subWindowList().size(), 2);
        QCOMPARE(qobject_cast<TFRepoHareket *>(area->activeSubWindow()->widget())->FormStyle(), 1);

        // The second launch of the first class only brings its window forward.
        QVERIFY(!TFRepoHareket::Execute<TFSampleSayim>(&main, 0, false, true, {}, fskNone, true));
        QCOMPARE(area->subWindowList().size(), 2);
        QVERIFY(qobject_cast<TFSampleSayim *>(area->activeSubWindow()->widget()));
        QVERIFY(!qobject_cast<TFSampleListe *>(area->activeSubWindow()->widget()));

        // By class name (menus know windows by name only): the same rule.
        const THookRegistration kayit = PencereKaydet<TFSampleListe>(QStringLiteral("TFSampleListe"));
        QVERIFY(!TFRepoHareket::Execute(QStringLiteral("TFSampleListe"), &main, 0, false, true, {}, fskNone, true));
        QCOMPARE(area->subWindowList().size(), 2);
        QVERIFY(qobject_cast<TFSampleListe *>(area->activeSubWindow()->widget()));
        QVERIFY(TFRepoHareket::Execute(QStringLiteral("TFSampleListe"), &main, 0, false, true, {}, fskNone, false));
        QCOMPARE(area->subWindowList().size(), 3);
        TWindowRegistry::Instance().Unregister(QStringLiteral("TFSampleListe"));

        area->closeAllSubWindows();
        QTRY_COMPARE(area->subWindowList().size(), 0);
    }
};

QTEST_MAIN(tst_RepoHareket)
#include "tst_repohareket.moc"
