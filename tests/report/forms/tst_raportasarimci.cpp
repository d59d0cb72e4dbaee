// The report designer: a scripted session from the preview of a section
// without designs (a new design, a memo bound by dragging a field, a barcode,
// saved under the name asked, shown by the preview), the 1 mm grid, new
// designs on A4 with 10 mm margins, the property table, and the saves the
// preview refuses: an empty name, a name that differs from a stored one only
// in case, and a design another workstation saved meanwhile.

#include "common/ApplicationExceptions.h"
#include "db/RaporTasarimService.h"
#include "report/forms/FRaporOnizleme.h"
#include "report/forms/FRaporTasarimci.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"

#include <QAction>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <deque>

using namespace kalmora::test;

namespace {

// Records like TRecordingInteraction and answers the name prompts in order
// (none left: cancelled).
class TAdVeren : public TRecordingInteraction {
public:
    // The base class is built first and gets its own copy of the pointer; only then is aRecord
    // moved into FRecord, so both hold the same record. The names are kept by reference, so the
    // caller's deque has to outlive this object. The tests declare it before the interaction scope
    // for that reason.
    TAdVeren(std::shared_ptr<TInteractionRecord> aRecord, std::deque<QString> &aAdlar)
        : TRecordingInteraction(aRecord), FRecord(std::move(aRecord)), FAdlar(aAdlar)
    {
    }
    // Returns true with the next queued name in aValue. With an empty queue it returns false and
    // leaves aValue as it came, which the caller takes as a cancelled prompt.
    bool Input(const QString &aTitle, const QString &aLabel, QString &aValue) override
    {
        // The prompt is logged before the queue is looked at, so a cancelled one is counted too.
        // The last part carries the value the form proposed: an empty proposal for "Tasarım Adı"
        // is logged as "Tasarım Adı=".
        FRecord->Entries.append({QStringLiteral("input"), aTitle, aLabel + u'=' + aValue});
        if (FAdlar.empty())
            return false;
        aValue = FAdlar.front();
        FAdlar.pop_front();
        return true;
    }

private:
    std::shared_ptr<TInteractionRecord> FRecord;
    std::deque<QString> &FAdlar;
};

// Builds a dataset of aAdet rows with a name and a 13-digit number each. Row 2 is "Ürün 2 çöğüş"
// with "86900000" followed by 2 padded to five digits, "8690000000002", the value scriptedSession
// looks for in the barcode.
TRaporVeriSeti urunler(int aAdet)
{
    TRaporVeriSeti v;
    v.Adi = QStringLiteral("Rapor Hareketleri");
    v.Alanlar = {{QStringLiteral("UrunAdi"), QMetaType::QString, 0}, {QStringLiteral("Barkod"), QMetaType::QString, 0}};
    for (int i = 1; i <= aAdet; ++i)
        v.Satirlar << QVariantList{QStringLiteral("Ürün %1 çöğüş").arg(i), QStringLiteral("86900000%1").arg(i, 5, 10, QLatin1Char('0'))};
    return v;
}

// Plays a drag from the field list by sending the scene an enter event and then a drop at the same
// scene position. aAlan is "dataset.field", the payload the list itself produces.
void alanBirak(TFRaporTasarimci *aForm, const QString &aAlan, const QPointF &aPos)
{
    QMimeData mime;
    // The events keep only a pointer to this local object. That holds because sendEvent delivers
    // at once, so both events are done before it goes out of scope.
    mime.setData(TFRaporTasarimci::KAlanMimeTipi, aAlan.toUtf8());
    QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
    enter.setScenePos(aPos);
    enter.setMimeData(&mime);
    enter.setPossibleActions(Qt::CopyAction);
    enter.setProposedAction(Qt::CopyAction);
    QApplication::sendEvent(aForm->Scene(), &enter);
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setScenePos(aPos);
    drop.setMimeData(&mime);
    drop.setPossibleActions(Qt::CopyAction);
    drop.setProposedAction(Qt::CopyAction);
    QApplication::sendEvent(aForm->Scene(), &drop);
}

// Runs aStep on the window of class T once it shows (polling the event loop).
template <class T>
void pencereGelince(QObject *aContext, std::function<void(T *)> aStep)
{
    // The function sits behind a shared pointer because it has to hand itself to a new timer after
    // pencereGelince has returned.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [aContext, aStep, poll] {
        T *w = acikPencere<T>();
        if (!w) {
            // With aContext as the receiver, Qt drops a waiting call if that object is destroyed
            // first.
            QTimer::singleShot(10, aContext, *poll);
            return;
        }
        aStep(w);
    };
    // Nothing runs until an event loop does. The call therefore goes before the blocking one, such
    // as Execute, and aStep then runs inside that window's own loop.
    QTimer::singleShot(0, aContext, *poll);
}

// Returns the row whose first column holds the property's caption, or -1. Each row must have an
// item in column 0, as its text is read without a null check.
int satirOf(QTableWidget *aTable, const QString &aOzellik)
{
    for (int r = 0; r < aTable->rowCount(); ++r)
        if (aTable->item(r, 0)->text() == aOzellik)
            return r;
    return -1;
}

} // namespace

// The tests share one database, opened once, and stay apart by storing their designs under
// different section names: TFTasarimTest, TFAdTest, TFYerine and TFIkiKisi. A new test that counts
// rows needs a section of its own.
class TestRaporTasarimci : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;

    // Gives the XML of a small design, one title band with one memo holding aText. The text works
    // as a marker: searching the stored XML for it tells which save won.
    static QByteArray basit(const QString &aText)
    {
        TReportDesign d = TFRaporTasarimci::YeniTasarim();
        TReportBand b;
        b.Type = TReportBandType::ReportTitle;
        b.Name = QStringLiteral("Baslik");
        b.Height = 10;
        TReportObject o;
        o.Name = QStringLiteral("Memo1");
        o.Width = 80;
        o.Height = 6;
        o.Text = aText;
        // The memo goes into the band before the band goes into the design. Each push_back copies,
        // so a memo added to b afterwards would not reach d.
        b.Objects.push_back(o);
        d.Bands.push_back(b);
        return d.ToXml();
    }

private slots:
    void initTestCase() { m_db.Open(); }

    // The field list shows captions, never the fields' names; a field is
    // still dragged by its name.
    void fieldListShowsCaptions()
    {
        TFRaporTasarimci form;
        TRaporVeriSeti v;
        v.Adi = QStringLiteral("Rapor Hareketleri");
        for (const char *alan : {"HastaAdiSoyadi", "UrunAdi", "SeriNo", "MiadTarihi", "HastaTCNo", "Aciklama", "KdvOrani"})
            v.Alanlar << TRaporVeriAlani{QString::fromLatin1(alan), QMetaType::QString, 0};
        form.SetDatasets({v});
        auto *liste = form.findChild<QTreeWidget *>(QStringLiteral("lstAlanlar"));
        QVERIFY(liste);
        QTreeWidgetItem *kok = liste->topLevelItem(0);
        QVERIFY(kok);
        QStringList basliklar;
        for (int i = 0; i < kok->childCount(); ++i)
            basliklar << kok->child(i)->text(0);
        // The captions are more than the names split at capitals: Turkish letters come back
        // (Aciklama gives Açıklama), and abbreviations stay whole, as in "Hasta TC No" and "KDV
        // Oranı".
        QCOMPARE(basliklar, (QStringList{QStringLiteral("Hasta Adı Soyadı"), QStringLiteral("Ürün Adı"), QStringLiteral("Seri No"),
                                         QStringLiteral("Miad Tarihi"), QStringLiteral("Hasta TC No"), QStringLiteral("Açıklama"),
                                         QStringLiteral("KDV Oranı")}));
        // Asks the list's model for the data of a drag of the first field under the first dataset.
        // The model hands over a new object, which the caller has to delete.
        std::unique_ptr<QMimeData> mime(liste->model()->mimeData({liste->model()->index(0, 0, liste->model()->index(0, 0))}));
        QVERIFY(mime);
        QCOMPARE(QString::fromUtf8(mime->data(TFRaporTasarimci::KAlanMimeTipi)), QStringLiteral("Rapor Hareketleri.HastaAdiSoyadi"));
    }
    // QtTest calls this after each test, also after one that stopped at a failed check, so a
    // window left open there is not found by acikPencere in the next test.
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase() { m_db.Close(); }
    void scriptedSession();
    void gridAndNewDesign();
    void propertyTable();
    void refusedNames_data();
    void refusedNames();
    void saveOverExistingNameReplaces();
    void twoWorkstationsEditOneDesign();
};

// Execute blocks until the preview closes, so the user's part is queued first and runs inside its
// loops: the designer is filled, saved and closed, then the preview is read and closed. The
// results go into locals of this function, which stay alive as long as Execute has not returned.
void TestRaporTasarimci::scriptedSession()
{
    // Kept outside the interaction, which the scope takes over, so that the prompts and messages
    // can be read at the end.
    auto record = std::make_shared<TInteractionRecord>();
    std::deque<QString> adlar{QStringLiteral("Yeni Liste")};
    Tools::TInteractionScope scope(std::make_unique<TAdVeren>(record, adlar));
    QStringList texts;
    bool barcode = false;
    // A failed QVERIFY would only leave the lambda and let the open windows hold Execute forever.
    // Problems are noted here and checked after it returns.
    QString failure;
    pencereGelince<TFRaporTasarimci>(this, [&](TFRaporTasarimci *d) {
        // A new design: A4 portrait, 10 mm margins.
        if (d->Design().Page.Width != 210 || d->Design().Page.MarginTop != 10 || !d->Design().Bands.empty())
            failure = QStringLiteral("not a new A4 design");
        // The band actions are named after the enum's number, so they are found without a list of
        // names.
        d->findChild<QAction *>(QStringLiteral("actBant%1").arg(int(TReportBandType::MasterData)))->trigger();
        // The field from the list onto the band, 20.3 mm from its left.
        alanBirak(d, QStringLiteral("Rapor Hareketleri.UrunAdi"), d->BantNoktasi(0, 20.3, 0.4));
        d->findChild<QAction *>(QStringLiteral("btnBarkod"))->trigger();
        // Both writes go to the barcode just added, not to the dropped memo: the check below still
        // finds the memo at 20 with its field text.
        d->OzellikYaz(QStringLiteral("Metin"), QStringLiteral("{Rapor Hareketleri.Barkod}"));
        d->OzellikYaz(QStringLiteral("Sol"), QStringLiteral("100"));
        // The drop at 20.3 and 0.4 mm must have snapped to 20 and 0. The memo's name is dataset
        // and field joined without the space, and the band has taken the dataset of the field.
        const TReportBand &band = d->Design().Bands.front();
        if (band.Name != QLatin1String("DetailData1") || band.DataSet != QLatin1String("Rapor Hareketleri")
            || band.Objects.size() != 2 || band.Objects[0].Name != QLatin1String("RaporHareketleriUrunAdi")
            || band.Objects[0].Text != QLatin1String("[{Rapor Hareketleri.UrunAdi}]") || band.Objects[0].Left != 20
            || band.Objects[0].Top != 0 || band.Objects[1].Type != TReportObjectType::Barcode)
            failure = QString::fromUtf8(d->Design().ToXml());
        // Saving comes before closing, since closing a changed design asks a question that this
        // script has no answer for. The save prompt takes "Yeni Liste" from the queue.
        d->findChild<QAction *>(QStringLiteral("btnKaydet"))->trigger();
        d->findChild<QAction *>(QStringLiteral("btnKapat"))->trigger();
        pencereGelince<TFRaporOnizleme>(this, [&](TFRaporOnizleme *p) {
            auto wait = std::make_shared<std::function<void()>>();
            *wait = [&, p, wait] {
                // Waits for both: pages in the preview and the designer gone. With the first alone
                // the texts could be read while the designer is still open.
                if (p->Report().Pages.empty() || acikPencere<TFRaporTasarimci>()) {
                    QTimer::singleShot(10, this, *wait);
                    return;
                }
                texts = p->Report().PageTexts(0);
                for (const TDisplayItem &i : p->Report().Pages.front().Items)
                    barcode = barcode || (i.Type == TDisplayItem::Kind::Symbol && i.SymbolData == QLatin1String("8690000000002"));
                // Closing the preview ends the blocking Execute below; without it the test would
                // hang.
                p->findChild<QAction *>(QStringLiteral("btnKapat"))->trigger();
            };
            (*wait)();
        });
    });
    // The design name is empty and the section has no stored design, which is what leads to the
    // warning and then to the designer. The last pair makes the save ask for a name.
    TFRaporOnizleme::Execute(nullptr, QStringLiteral("TFTasarimTest"), QString(), {urunler(3)},
                             {QStringLiteral("Rapor Hareketleri")}, {QStringLiteral("AskForTasarimAdi"), true});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(record->Texts(QStringLiteral("message")).value(0),
             QStringLiteral("Uyarı|Tasarım Yapılmamış! Öncelikle Bir Tasarım Yapınız!"));
    QCOMPARE(record->Texts(QStringLiteral("input")), QStringList{QStringLiteral("Rapor Tasarım|Tasarım Adı=")});
    QCOMPARE(m_db.Value("SELECT COUNT(*) FROM RAPOR_TASARIM WHERE BOLUMU = 'TFTasarimTest' AND ADI = 'Yeni Liste'").toInt(), 1);
    QCOMPARE(texts.mid(0, 3), (QStringList{"Ürün 1 çöğüş", "Ürün 2 çöğüş", "Ürün 3 çöğüş"}) );
    QVERIFY(barcode);
}

void TestRaporTasarimci::gridAndNewDesign()
{
    TRecordedInteraction interaction;
    TFRaporTasarimci d;
    d.show();
    QCOMPARE(d.Design().Page.Width, 210.0);
    QCOMPARE(d.Design().Page.Height, 297.0);
    QCOMPARE(d.Design().Page.MarginLeft, 10.0);
    QCOMPARE(d.Design().Page.MarginBottom, 10.0);
    // No band yet: an object is refused with a message.
    d.findChild<QAction *>(QStringLiteral("btnMetin"))->trigger();
    QCOMPARE(interaction.Record->Texts(QStringLiteral("message")), QStringList{"Hata|Önce bir bant ekleyiniz."});
    d.BantEkle(TReportBandType::PageFooter);
    d.BantEkle(TReportBandType::ReportTitle);
    // BantEkle returns the place the band got, not the order of adding: added third, the data band
    // lands between title and footer, at index 1.
    const int data = d.BantEkle(TReportBandType::MasterData);
    // Bands in printing order.
    QCOMPARE(d.Design().Bands[0].Type, TReportBandType::ReportTitle);
    QCOMPARE(d.Design().Bands[1].Type, TReportBandType::MasterData);
    QCOMPARE(d.Design().Bands[2].Type, TReportBandType::PageFooter);
    QCOMPARE(data, 1);
    const int memo = d.NesneEkle(TReportObjectType::Memo);
    // Positions round to the nearest millimetre: 12.4 becomes 12 and 3.6 becomes 4.
    d.NesneyiTasi(data, memo, 12.4, 3.6);
    QCOMPARE(d.Design().Bands[1].Objects[0].Left, 12.0);
    QCOMPARE(d.Design().Bands[1].Objects[0].Top, 4.0);
    // Dragged on the scene: on the 1 mm grid, never above its band.
    QGraphicsItem *item = nullptr;
    // Items carry the band's index in data 0 and the object's in data 1. A missing value reads as
    // 0, which is also this memo's index, so the movable flag is needed to tell the object from
    // other items.
    for (QGraphicsItem *i : d.Scene()->items())
        if (i->data(0).toInt() == data && i->data(1).toInt() == memo && i->flags().testFlag(QGraphicsItem::ItemIsMovable))
            item = i;
    QVERIFY(item);
    // The scene item is moved, not the design, so the design has to follow it: 30.6 rounds to 31,
    // and -5 stops at the band's top, 0.
    item->setPos(d.BantNoktasi(data, 30.6, -5));
    QCOMPARE(d.Design().Bands[1].Objects[0].Left, 31.0);
    QCOMPARE(d.Design().Bands[1].Objects[0].Top, 0.0);
    QVERIFY(d.Degisti());
    // Outside every band a dropped field is refused.
    QVERIFY(!d.AlanBirak(QStringLiteral("R"), QStringLiteral("A"), QPointF(-5, -5)));
    // Each kind of object, named apart; the design reads back.
    for (TReportObjectType t : {TReportObjectType::Line, TReportObjectType::Rect, TReportObjectType::Picture,
                                TReportObjectType::Barcode, TReportObjectType::Memo})
        d.NesneEkle(t);
    QStringList names;
    for (const TReportObject &o : d.Design().Bands[1].Objects)
        names << o.Name;
    // Names start from a word for the kind and take a number only on a clash, so the second memo
    // becomes "Memo1".
    QCOMPARE(names, (QStringList{"Memo", "Cizgi", "Cerceve", "Resim", "Barkod", "Memo1"}));
    const TReportDesign back = TReportDesign::FromXml(d.Design().ToXml());
    QCOMPARE(back.ToXml(), d.Design().ToXml());
    // Closing with changes asks; No leaves them.
    interaction.Record->Answers.push_back(mrNo);
    d.CloseWindow();
    QVERIFY(interaction.Record->Texts(QStringLiteral("question")).contains(
        QStringLiteral("Onay|Tasarımda yapılan değişiklikler kaydedilsin mi?")));
}

void TestRaporTasarimci::propertyTable()
{
    TRecordedInteraction interaction;
    TFRaporTasarimci d;
    d.show();
    d.BantEkle(TReportBandType::MasterData);
    d.NesneEkle(TReportObjectType::Memo);
    QTableWidget *t = d.PropertyTable();
    const int sol = satirOf(t, QStringLiteral("Sol"));
    QVERIFY(sol >= 0);
    // A decimal comma is accepted, and the 1 mm grid applies here too: 25,4 becomes 25. The check
    // retries, as the value may reach the design only once the event loop has run.
    t->item(sol, 1)->setText(QStringLiteral("25,4"));
    QTRY_COMPARE(d.Design().Bands[0].Objects[0].Left, 25.0);
    t->item(satirOf(t, QStringLiteral("Kalın")), 1)->setText(QStringLiteral("Evet"));
    QTRY_VERIFY(d.Design().Bands[0].Objects[0].Font.Bold);
    // Text that is no number gives a message naming the property, and the width stays at the 40 mm
    // the memo was created with.
    t->item(satirOf(t, QStringLiteral("Genişlik")), 1)->setText(QStringLiteral("geniş"));
    QTRY_COMPARE(interaction.Record->Texts(QStringLiteral("message")),
                 QStringList{"Hata|\"Genişlik\" için geçerli bir sayı giriniz."});
    QCOMPARE(d.Design().Bands[0].Objects[0].Width, 40.0);
    // A name another object has is refused.
    d.NesneEkle(TReportObjectType::Memo);
    // The second memo is called "Memo1", so renaming it to "Memo" clashes. Called directly,
    // OzellikYaz throws, whereas the bad width typed into the table ended in a message.
    try {
        d.OzellikYaz(QStringLiteral("Ad"), QStringLiteral("Memo"));
        QFAIL("two objects of one name");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), QStringLiteral("\"Memo\" adı tasarımda zaten kullanılıyor."));
    }
    // The band's properties when the band is chosen.
    d.Sec(0, -1);
    // Object index -1 chooses the band itself, so the same table now lists band properties such as
    // its dataset.
    QVERIFY(satirOf(t, QStringLiteral("Veri Seti")) >= 0);
    d.OzellikYaz(QStringLiteral("Yükseklik"), QStringLiteral("12"));
    QCOMPARE(d.Design().Bands[0].Height, 12.0);
    // The answer has to be queued before the action, because the question is asked during the
    // trigger. No keeps the band; Yes removes it although it still holds two memos.
    interaction.Record->Answers.push_back(mrNo);
    d.findChild<QAction *>(QStringLiteral("btnSil"))->trigger();
    QCOMPARE(d.Design().Bands.size(), std::size_t(1));
    interaction.Record->Answers.push_back(mrYes);
    d.findChild<QAction *>(QStringLiteral("btnSil"))->trigger();
    QVERIFY(d.Design().Bands.empty());
}

void TestRaporTasarimci::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "   " << "Uyarı|Tasarım Adı Boş Olamaz!";
    QTest::newRow("case duplicate") << "lİste" << "Uyarı|Bu bölümde \"Liste\" adlı bir tasarım zaten var! Başka bir ad veriniz.";
    QTest::newRow("dotted i duplicate") << "LİSTE" << "Uyarı|Bu bölümde \"Liste\" adlı bir tasarım zaten var! Başka bir ad veriniz.";
}

void TestRaporTasarimci::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    {
        TRaporTasarimService service;
        // Runs again for each data row under the same name and replaces the design, so the count
        // of 1 further down holds for all three rows.
        service.SetRaporTasarim(QStringLiteral("TFAdTest"), QStringLiteral("Liste"), basit(QStringLiteral("ilk")));
    }
    auto record = std::make_shared<TInteractionRecord>();
    // One name only: the first save uses it up, and the second save meets an empty queue, which
    // counts as cancelling.
    std::deque<QString> adlar{name};
    Tools::TInteractionScope scope(std::make_unique<TAdVeren>(record, adlar));
    auto form = TFRepoForm::CreateAndSetupForm<TFRaporOnizleme>(
        nullptr, {QStringLiteral("RaporBolumAdi"), QStringLiteral("TFAdTest"), QStringLiteral("RaporTasarimAdi"),
                  QStringLiteral("Liste")});
    QVERIFY(form->LoadDesign(QStringLiteral("Liste")));
    // Even the design that was loaded cannot be stored under its own name in another case. With
    // true as second argument the name is asked for.
    QVERIFY(!form->StoreDesign(basit(QStringLiteral("ikinci")), true));
    QCOMPARE(record->Texts(QStringLiteral("message")), QStringList{message});
    QCOMPARE(m_db.Value("SELECT COUNT(*) FROM RAPOR_TASARIM WHERE BOLUMU = 'TFAdTest'").toInt(), 1);
    // Cancelling the prompt stores nothing and says nothing.
    QVERIFY(!form->StoreDesign(basit(QStringLiteral("üçüncü")), true));
    QCOMPARE(record->Texts(QStringLiteral("message")).size(), 1);
}

void TestRaporTasarimci::saveOverExistingNameReplaces()
{
    {
        TRaporTasarimService service;
        service.SetRaporTasarim(QStringLiteral("TFYerine"), QStringLiteral("A"), basit(QStringLiteral("a")));
        service.SetRaporTasarim(QStringLiteral("TFYerine"), QStringLiteral("B"), basit(QStringLiteral("b")));
    }
    auto record = std::make_shared<TInteractionRecord>();
    std::deque<QString> adlar{QStringLiteral("B")};
    Tools::TInteractionScope scope(std::make_unique<TAdVeren>(record, adlar));
    auto form = TFRepoForm::CreateAndSetupForm<TFRaporOnizleme>(
        nullptr, {QStringLiteral("RaporBolumAdi"), QStringLiteral("TFYerine"), QStringLiteral("RaporTasarimAdi"), QStringLiteral("A")});
    QVERIFY(form->LoadDesign(QStringLiteral("A")));
    // "B" matches a stored name exactly, so it is replaced, where a name differing in case is
    // refused. The form goes on as "B", and the section still has two designs.
    QVERIFY(form->StoreDesign(basit(QStringLiteral("yeni b")), true));
    QCOMPARE(form->property("RaporTasarimAdi").toString(), QStringLiteral("B"));
    QCOMPARE(m_db.Value("SELECT COUNT(*) FROM RAPOR_TASARIM WHERE BOLUMU = 'TFYerine'").toInt(), 2);
    TRaporTasarimService service;
    QVERIFY(service.GetByAdiAsStream(QStringLiteral("TFYerine"), QStringLiteral("B"))->contains("yeni b"));
    // Saved again under its own name without a prompt (AskForTasarimAdi off).
    QVERIFY(form->StoreDesign(basit(QStringLiteral("yeni b 2")), false));
    QCOMPARE(record->Texts(QStringLiteral("input")).size(), 1);
}

// Two previews in one process stand for the two workstations. Each remembers the state it loaded,
// and a save throws EEntityChangedByOthers if the other has stored the design since.
void TestRaporTasarimci::twoWorkstationsEditOneDesign()
{
    {
        TRaporTasarimService service;
        service.SetRaporTasarim(QStringLiteral("TFIkiKisi"), QStringLiteral("Liste"), basit(QStringLiteral("ilk")));
    }
    TRecordedInteraction interaction;
    const QVariantList pairs{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFIkiKisi"), QStringLiteral("RaporTasarimAdi"),
                             QStringLiteral("Liste")};
    auto birinci = TFRepoForm::CreateAndSetupForm<TFRaporOnizleme>(nullptr, pairs);
    auto ikinci = TFRepoForm::CreateAndSetupForm<TFRaporOnizleme>(nullptr, pairs);
    QVERIFY(birinci->LoadDesign(QStringLiteral("Liste")));
    QVERIFY(ikinci->LoadDesign(QStringLiteral("Liste")));
    QVERIFY(birinci->StoreDesign(basit(QStringLiteral("birinci")), false));
    try {
        ikinci->StoreDesign(basit(QStringLiteral("ikinci")), false);
        // QFAIL returns from the test and throws nothing, so the catch below cannot swallow it.
        QFAIL("the later save went over the first");
    } catch (const EEntityChangedByOthers &) {
    }
    TRaporTasarimService service;
    QVERIFY(service.GetByAdiAsStream(QStringLiteral("TFIkiKisi"), QStringLiteral("Liste"))->contains("birinci"));
    // Read again, the second one saves.
    QVERIFY(ikinci->LoadDesign(QStringLiteral("Liste")));
    // Loading again brings the second form up to date, so its save passes and in turn makes the
    // first form's state old.
    QVERIFY(ikinci->StoreDesign(basit(QStringLiteral("ikinci")), false));
    // Now the first one is behind.
    try {
        birinci->StoreDesign(basit(QStringLiteral("yine birinci")), false);
        QFAIL("the first went over the second");
    } catch (const EEntityChangedByOthers &) {
    }
    QVERIFY(service.GetByAdiAsStream(QStringLiteral("TFIkiKisi"), QStringLiteral("Liste"))->contains("ikinci"));
}

QTEST_MAIN(TestRaporTasarimci)
#include "tst_raportasarimci.moc"
