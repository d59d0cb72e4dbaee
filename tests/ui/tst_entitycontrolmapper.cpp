/*
 * Tests both directions of TEntityControlMapper against live widgets: mapEntityToControl fills a
 * form from an entity, and mapControlToEntity writes the form back into it. The two sides meet by
 * name: an entity's mapping gives a member a control name, and a widget on the form takes part
 * when its object name matches. The tests bind either TDoktor or the small TMapperProbe, on the
 * form of TDoktorControls or on widgets built in place. Both entity classes must be registered
 * with the model before the first mapping, which is done once ahead of the tests.
 */
#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "common/ToolsDates.h"
#include "data/Doktor.h"
#include "data/EntityBase.h"
#include "data/ValidationAttributes.h"
#include "platform/orm/Mapping.h"
#include "ui/EntityControlMapper.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGroupBox.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/SearchButtonEditProvider.h"

#include <QBuffer>
#include <QPixmap>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using kalmora::orm::ClassMap;

namespace {

// An entity whose version and a second member carry control names: the
// version is never written, and of two names on one member the last holds.
class TMapperProbe : public TEntityBase {
public:
    static void Map(ClassMap<TMapperProbe> &m)
    {
        // The base class's mapping is taken over first, then the probe adds its own members.
        m.Base<TEntityBase>();
        MapControlName(ORM_VERSION(m, FRowVersion), QStringLiteral("sedVersion"));
        // The inner call runs first and hands the member on to the outer one, so edtEski is set
        // and then replaced by edtAdi. skippedBindings puts both controls on a form to show that
        // just the second is bound.
        MapControlName(MapControlName(ORM_FIELD(m, FAdi), QStringLiteral("edtEski")), QStringLiteral("edtAdi"));
        // The cbx prefix does not fix the kind of control: comboByKind binds this name and cbxOran
        // to combos, otherControls binds them to spin edits.
        MapControlName(ORM_FIELD(m, FSira), QStringLiteral("cbxSira"));
        MapControlName(ORM_FIELD(m, FOran), QStringLiteral("cbxOran"));
        MapControlName(ORM_FIELD(m, FKdv), QStringLiteral("cbxKdv"));
        // No form here has a control of this name, so each mapping of the probe also passes over a
        // member without a control.
        MapControlName(ORM_FIELD(m, FYok), QStringLiteral("edtOlmayan"));
    }
    int FRowVersion = 3;
    QString FAdi;
    int FSira = 0;
    double FOran = 0;
    TKdvDurumu FKdv = kdvDahil;
    QString FYok;
};

// The controls of a doctor card, named as the entity's attributes say.
struct TDoktorControls {
    // Must stay the first member: members are initialised in order of declaration, and the
    // initialisers below call add(), which makes each control a child of Form. Form also deletes
    // the controls when it goes, so the pointers are not to be deleted or used after it.
    QWidget Form;
    TNorvik_cxTextEdit *Adi = add<TNorvik_cxTextEdit>(QStringLiteral("edtAdi"));
    TNorvik_cxTextEdit *Soyadi = add<TNorvik_cxTextEdit>(QStringLiteral("EDTSOYADI")); // names ignore case
    TNorvik_cxButtonEdit *Adres1 = add<TNorvik_cxButtonEdit>(QStringLiteral("edtAdres1"));
    TNorvik_cxMemo *Notlar = add<TNorvik_cxMemo>(QStringLiteral("reNotlar"));
    TNorvik_cxImage *Fotograf = add<TNorvik_cxImage>(QStringLiteral("imgFotograf"));
    TNorvik_cxCurrencyEdit *KrediLimiti = add<TNorvik_cxCurrencyEdit>(QStringLiteral("cedKrediLimiti"));
    TNorvik_cxCheckBox *Veresiye = add<TNorvik_cxCheckBox>(QStringLiteral("chkVeresiye"));
    TNorvik_cxComboBox *Senaryo = add<TNorvik_cxComboBox>(QStringLiteral("cbxVarsayilanSenaryo"));
    TNorvik_cxDateEdit *EFaturaTarih = add<TNorvik_cxDateEdit>(QStringLiteral("dtEFaturaTarih"));
    // A lookup combo is left alone (its items come from elsewhere).
    TNorvik_cxImageComboBox *Sehir = add<TNorvik_cxImageComboBox>(QStringLiteral("lcbSehir"));

    TDoktorControls()
    {
        // The order matters to the tests: index 0 is the caption of efsTemelFatura, which
        // controlsToEntity selects, and index 1 that of efsTicariFatura.
        Senaryo->addItems({QStringLiteral("Temel Fatura"), QStringLiteral("Ticari Fatura")});
        // The item is selected up front, so that entityToControls can see that loading a doctor
        // with no city set leaves index 0 as it is.
        Sehir->addItem(QStringLiteral("ANKARA"), 7);
        Sehir->setCurrentIndex(0);
    }

    // Creates a control as a child of Form and gives it the object name the mapper matches on. Qt
    // owns it through the parent.
    template <class T>
    T *add(const QString &aName)
    {
        auto *control = new T(&Form);
        control->setObjectName(aName);
        return control;
    }
};

// Gives a 4 by 3 picture of one colour as PNG bytes, the form in which a picture is set on the
// entity. The unequal sides let a size check notice swapped width and height. QBuffer writes into
// bytes itself, so the array is complete once save() returns.
QByteArray PngBlob(const QColor &aColor)
{
    QPixmap picture(4, 3);
    picture.fill(aColor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Qt Test runs each private slot as a test of its own, apart from initTestCase, which runs once
// before them, and the slots ending in _data, which supply the rows for the test of the same name.
class tst_EntityControlMapper : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Model::Class and the mapper look classes up in the model, so this has to come before any
        // test uses them.
        kalmora::orm::Model::Register<TDoktor>();
        kalmora::orm::Model::Register<TMapperProbe>();
    }

    // Loads a filled doctor into the form and checks each kind of control by what it shows.
    void entityToControls()
    {
        TDoktor doktor;
        doktor.SetAdi(QStringLiteral("AYŞE"));
        doktor.SetSoyadi(QStringLiteral("ÇELİK"));
        // The outer blanks are there to show that loading keeps them; trimming happens on saving,
        // and just for text edits.
        doktor.SetAdres1(QStringLiteral(" Atatürk Cd. "));
        doktor.SetKrediLimiti(1250.5);
        doktor.SetVeresiye(true);
        doktor.SetEFaturaSenaryo(efsTicariFatura);
        doktor.SetEFaturaTarih(QDateTime(QDate(2024, 3, 9), QTime(0, 0)));
        // Notes are held as Windows-1254 bytes with CRLF line ends. On loading, the bytes are
        // decoded and the closing line end is dropped, so two lines ending in CRLF show as two
        // lines with no empty third one.
        doktor.SetNotlar(TextCodec::toWindows1254(QStringLiteral("Şeker hastası\r\nİğne yapılmaz\r\n")));
        doktor.SetFotograf(PngBlob(Qt::red));

        TDoktorControls c;
        TEntityControlMapper::mapEntityToControl(doktor, &c.Form);
        QCOMPARE(c.Adi->text(), QStringLiteral("AYŞE"));
        QCOMPARE(c.Soyadi->text(), QStringLiteral("ÇELİK"));
        QCOMPARE(c.Adres1->text(), QStringLiteral(" Atatürk Cd. "));
        QCOMPARE(c.KrediLimiti->Value().toDouble(), 1250.5);
        QVERIFY(c.Veresiye->isChecked());
        QCOMPARE(c.Senaryo->currentText(), QStringLiteral("Ticari Fatura"));
        QCOMPARE(c.EFaturaTarih->Date(), QDate(2024, 3, 9));
        QCOMPARE(c.Notlar->toPlainText(), QStringLiteral("Şeker hastası\nİğne yapılmaz"));
        QCOMPARE(c.Fotograf->pixmap().size(), QSize(4, 3));
        QCOMPARE(c.Fotograf->pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(c.Sehir->currentIndex(), 0);
    }

    // A text field takes no more characters than its column holds.
    void textFieldsTakeTheirColumnsLength_data()
    {
        // Each row pairs a member with its control; text edit and button edit are separate rows
        // because the limit must hold for both classes.
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("control");
        QTest::newRow("text edit") << "Adi" << "edtAdi";
        QTest::newRow("button edit") << "Adres1" << "edtAdres1";
    }

    void textFieldsTakeTheirColumnsLength()
    {
        QFETCH(QString, member);
        QFETCH(QString, control);
        const kalmora::orm::Member *found = nullptr;
        for (const kalmora::orm::Member *m : kalmora::orm::Model::Class<TDoktor>()->Members())
            if (m->Name == member)
                found = m;
        QVERIFY(found);
        const int length = found->Length;
        // The length must be below 500, or the 500 characters set further down would fit and prove
        // nothing about the limit.
        QVERIFY(length > 0 && length < 500);
        TDoktorControls c;
        TDoktor doktor;
        // The doctor is empty: this pass is made for its side effect, as loading is what puts the
        // column's length on the control.
        TEntityControlMapper::mapEntityToControl(doktor, &c.Form);
        auto *edit = c.Form.findChild<QLineEdit *>(control);
        QVERIFY(edit);
        // The limit counts characters, not bytes: Ş is one character here although it takes two
        // bytes in UTF-8.
        edit->setText(QString(500, u'Ş'));
        QCOMPARE(edit->text().size(), length);
        // Setting text and typing are different ways into the control; at the limit, typed keys
        // must be refused too.
        QTest::keyClicks(edit, QStringLiteral("ab"));
        QCOMPARE(edit->text().size(), length);
        TEntityControlMapper::mapControlToEntity(&c.Form, doktor);
        // The text has no outer blanks, so the trimming of a text edit cannot shorten it and the
        // full column length reaches the entity.
        QCOMPARE(found->Value(doktor).toString().size(), length);
    }

    // Saves a form into a doctor and checks the conversions that are not a plain copy: trimming,
    // caption to enumeration, date to date and time, text and picture to blobs.
    void controlsToEntity()
    {
        TDoktorControls c;
        c.Adi->setText(QStringLiteral("  MEHMET  "));
        c.Soyadi->setText(QStringLiteral("ÖZTÜRK"));
        c.Adres1->setText(QStringLiteral("  İzmir  "));
        c.KrediLimiti->SetValue(99.25);
        c.Veresiye->setChecked(false);
        c.Senaryo->setCurrentIndex(0);
        c.EFaturaTarih->SetDate(QDate(2023, 12, 31));
        c.Notlar->setPlainText(QStringLiteral("Çarşamba\ngünleri"));
        QPixmap picture(2, 2);
        picture.fill(Qt::blue);
        c.Fotograf->setPixmap(picture);

        TDoktor doktor;
        // The scenario and the credit flag start as the opposite of what the form holds, so a
        // mapping that skipped them would leave the old values and fail below.
        doktor.SetEFaturaSenaryo(efsTicariFatura);
        doktor.SetVeresiye(true);
        TEntityControlMapper::mapControlToEntity(&c.Form, doktor);
        QCOMPARE(doktor.Adi(), QStringLiteral("MEHMET"));          // a text edit trims
        QCOMPARE(doktor.Adres1(), QStringLiteral("  İzmir  "));    // a button edit does not
        QCOMPARE(doktor.KrediLimiti(), 99.25);
        QVERIFY(!doktor.Veresiye());
        QCOMPARE(doktor.EFaturaSenaryo(), efsTemelFatura);
        // A date edit carries no time of day, so the saved value is at midnight.
        QCOMPARE(doktor.EFaturaTarih(), QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
        // The reverse of loading: each line feed becomes CRLF and a closing CRLF is added, so a
        // note that is loaded and saved unchanged keeps its bytes.
        QCOMPARE(doktor.Notlar(), TextCodec::toWindows1254(QStringLiteral("Çarşamba\r\ngünleri\r\n")));
        QPixmap saved;
        QVERIFY(saved.loadFromData(doktor.Fotograf()));
        QCOMPARE(saved.toImage().pixelColor(0, 0), QColor(Qt::blue));

        // An empty date edit gives the empty date.
        c.EFaturaTarih->SetDate(QDate());
        // The entity still holds 31 December 2023 from the first save, so this also shows that an
        // empty control overwrites an earlier value.
        TEntityControlMapper::mapControlToEntity(&c.Form, doktor);
        QCOMPARE(doktor.EFaturaTarih(), Tools::EmptyDateTime());
    }

    // A memo or picture bound to an empty blob is emptied: it must not show
    // (and save into this record) what the previous record had.
    void emptyBlobClearsMemoAndImage()
    {
        TDoktor first;
        first.SetNotlar(TextCodec::toWindows1254(QStringLiteral("Alerjisi var\r\n")));
        first.SetFotograf(PngBlob(Qt::green));
        TDoktor second;

        TDoktorControls c;
        // The same form is filled from the first doctor and then from the second, as when a card
        // moves on to another record.
        TEntityControlMapper::mapEntityToControl(first, &c.Form);
        QVERIFY(!c.Notlar->toPlainText().isEmpty());
        QVERIFY(!c.Fotograf->pixmap().isNull());

        TEntityControlMapper::mapEntityToControl(second, &c.Form);
        QCOMPARE(c.Notlar->toPlainText(), QString());
        QVERIFY(c.Fotograf->pixmap().isNull());

        // An empty memo must give an empty blob, not a lone CRLF, although a closing line end is
        // added to other notes.
        TEntityControlMapper::mapControlToEntity(&c.Form, second);
        QVERIFY(second.Notlar().isEmpty());
        QVERIFY(second.Fotograf().isEmpty());
    }

    void enumerationCombo_data()
    {
        // The rows give the text put in the combo on saving. Matching is exact in case there:
        // "Hariç" is found, while "HARİÇ" raises even though it is the wording of the combo's own
        // item. Blank text is no error and keeps the value.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -1: left as it was
        QTest::addColumn<bool>("raises");
        QTest::newRow("caption") << QStringLiteral("Hariç") << int(kdvHaric) << false;
        QTest::newRow("other caption") << QStringLiteral("Dahil") << int(kdvDahil) << false;
        QTest::newRow("blank leaves it") << QStringLiteral("  ") << -1 << false;
        QTest::newRow("not a caption") << QStringLiteral("Yok") << -1 << true;
        QTest::newRow("case counts back") << QStringLiteral("HARİÇ") << -1 << true;
    }

    void enumerationCombo()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QFETCH(bool, raises);
        QWidget form;
        auto *kdv = new TNorvik_cxComboBox(&form);
        kdv->setObjectName(QStringLiteral("cbxKdv"));
        // Needed for the rows whose text is not an item: a combo that is not editable would ignore
        // such text instead of taking it.
        kdv->setEditable(true);
        kdv->addItems({QStringLiteral("DAHİL"), QStringLiteral("HARİÇ")});

        // Loading selects the item of the caption, regardless of case.
        TMapperProbe probe;
        probe.FKdv = kdvHaric;
        // The value's caption "Hariç" has to find the item "HARİÇ", which means pairing i with the
        // dotted capital İ, as Turkish does.
        TEntityControlMapper::mapEntityToControl(probe, &form);
        QCOMPARE(kdv->currentIndex(), 1);

        kdv->setCurrentText(text);
        // Gives the rows with -1 a known value to fall back on: after a blank text the member must
        // still be kdvHaric.
        probe.FKdv = kdvHaric;
        if (raises) {
            // Caught by hand, not with QVERIFY_THROWS_EXCEPTION, because the message is compared
            // as well. QFAIL leaves the test when nothing is thrown.
            try {
                TEntityControlMapper::mapControlToEntity(&form, probe);
                QFAIL("no error");
            } catch (const EInvalidCast &e) {
                QCOMPARE(e.Message(), QStringLiteral("Cannot Find anum value!"));
            }
            return;
        }
        TEntityControlMapper::mapControlToEntity(&form, probe);
        QCOMPARE(int(probe.FKdv), expected < 0 ? int(kdvHaric) : expected);
    }

    // What a combo stands for follows from the member's type: an int is the index of the item, a
    // double is the text read as a number. So FSira 2 selects "C", and FOran 12.5 shows as "12,5"
    // with a decimal comma.
    void comboByKind()
    {
        QWidget form;
        auto *sira = new TNorvik_cxComboBox(&form);
        sira->setObjectName(QStringLiteral("cbxSira"));
        sira->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        auto *oran = new TNorvik_cxComboBox(&form);
        oran->setObjectName(QStringLiteral("cbxOran"));
        oran->setEditable(true);

        TMapperProbe probe;
        probe.FSira = 2;
        probe.FOran = 12.5;
        TEntityControlMapper::mapEntityToControl(probe, &form);
        QCOMPARE(sira->currentIndex(), 2);
        QCOMPARE(oran->currentText(), QStringLiteral("12,5"));

        sira->setCurrentIndex(1);
        oran->setCurrentText(QStringLiteral("8,25"));
        TEntityControlMapper::mapControlToEntity(&form, probe);
        QCOMPARE(probe.FSira, 1);
        QCOMPARE(probe.FOran, 8.25);

        // Text that is no number raises and is not taken as zero.
        oran->setCurrentText(QStringLiteral("sekiz"));
        QVERIFY_THROWS_EXCEPTION(EConvertError, TEntityControlMapper::mapControlToEntity(&form, probe));
    }

    // Spin, time, rich-text and caption-check-box controls.
    void otherControls()
    {
        QWidget form;
        auto *sira = new TNorvik_cxSpinEdit(&form);
        sira->setObjectName(QStringLiteral("cbxSira"));
        // The range has to cover the 7 that is loaded and the 9 that is set later, as a spin edit
        // pulls values into its range.
        sira->setRange(0, 100);
        auto *oran = new TNorvik_cxSpinEdit(&form);
        oran->setObjectName(QStringLiteral("cbxOran"));
        oran->SetValueType(TNorvik_cxSpinEdit::vtFloat);
        // Two places are enough for 3.75; with fewer the spin edit would round it before it is
        // saved.
        oran->setDecimals(2);
        TMapperProbe probe;
        probe.FSira = 7;
        probe.FOran = 2.5;
        TEntityControlMapper::mapEntityToControl(probe, &form);
        QCOMPARE(sira->value(), 7.0);
        QCOMPARE(oran->value(), 2.5);
        sira->setValue(9);
        oran->setValue(3.75);
        TEntityControlMapper::mapControlToEntity(&form, probe);
        QCOMPARE(probe.FSira, 9);
        QCOMPARE(probe.FOran, 3.75);

        QWidget card;
        auto *saat = new TNorvik_cxTimeEdit(&card);
        // A time edit bound to a member with date and time shows just the time. On saving, the
        // date part becomes the empty date: 2 January 2024 14:30 is loaded, and after the change
        // to 9:15 the day is gone as well.
        saat->setObjectName(QStringLiteral("dtEFaturaTarih"));
        auto *notlar = new QTextEdit(&card);
        notlar->setObjectName(QStringLiteral("reNotlar"));
        auto *veresiye = new TNorvik_cxGroupBox(&card);
        veresiye->setObjectName(QStringLiteral("chkVeresiye"));
        // With its check box on, the group box stands in for a check box and carries the yes/no
        // member.
        veresiye->SetUseCheckBox(true);
        TDoktor doktor;
        doktor.SetEFaturaTarih(QDateTime(QDate(2024, 1, 2), QTime(14, 30)));
        doktor.SetNotlar(TextCodec::toWindows1254(QStringLiteral("Öğle arası\r\n")));
        doktor.SetVeresiye(true);
        TEntityControlMapper::mapEntityToControl(doktor, &card);
        QCOMPARE(saat->time(), QTime(14, 30));
        QCOMPARE(notlar->toPlainText(), QStringLiteral("Öğle arası"));
        QVERIFY(veresiye->CheckValue());

        saat->setTime(QTime(9, 15));
        notlar->setPlainText(QString());
        veresiye->SetCheckValue(false);
        TEntityControlMapper::mapControlToEntity(&card, doktor);
        QCOMPARE(doktor.EFaturaTarih(), QDateTime(Tools::EmptyDate(), QTime(9, 15)));
        QVERIFY(doktor.Notlar().isEmpty());
        QVERIFY(!doktor.Veresiye());
    }

    // A reference travels as its id: a plain combo finds it in its items'
    // data, a search edit among its listed records (none when not listed,
    // so no earlier record stays shown).
    void referenceControls()
    {
        struct TFoundUnits : ISearchButtonEditProviderInterface {
            TSearchButtonEditItems SearchEntity(const QString &) override
            {
                return {{QStringLiteral("ACİL"), 40, 0, nullptr}, {QStringLiteral("YOĞUN BAKIM"), 41, 0, nullptr}};
            }
            std::optional<TSearchButtonEditItem> ExecuteEditForm(const QString &, int) override { return {}; }
            std::optional<TSearchButtonEditItem> ExecuteBrowseForm() override { return {}; }
            kalmora::orm::Entity *ItemObject(const TSearchButtonEditItem &) override { return nullptr; }
        };
        QWidget form;
        auto *brans = new TNorvik_cxComboBox(&form);
        brans->setObjectName(QStringLiteral("lcbBrans"));
        brans->addItem(QStringLiteral("KARDİYOLOJİ"), 11);
        brans->addItem(QStringLiteral("DAHİLİYE"), 12);
        auto *unite = new TNorvik_cxSearchButtonEdit(&form);
        unite->setObjectName(QStringLiteral("lcbUnite"));
        unite->SetProvider(std::make_shared<TFoundUnits>());
        // Sends the signal that typing would send, so the search runs and the edit lists its
        // records. This must come before the mapping, which can show a unit only if it is listed.
        emit unite->lineEdit()->textEdited(QStringLiteral("bak"));
        QCOMPARE(unite->ItemTexts().size(), 2);

        const kalmora::orm::ClassMapping *cls = kalmora::orm::Model::Class<TDoktor>();
        const kalmora::orm::Member &bransMember = cls->GetMember(QStringLiteral("Brans"));
        const kalmora::orm::Member &uniteMember = cls->GetMember(QStringLiteral("Unite"));
        TDoktor doktor;
        // The references are set and read through their members as plain ids, with no branch or
        // unit object needed.
        bransMember.SetValue(doktor, 12);
        uniteMember.SetValue(doktor, 41);
        TEntityControlMapper::mapEntityToControl(doktor, &form);
        QCOMPARE(brans->currentIndex(), 1);
        QCOMPARE(unite->CurrentItemId(), 41);
        QCOMPARE(unite->currentText(), QStringLiteral("YOĞUN BAKIM"));

        // A record the search edit has not listed: it shows none.
        TDoktor other;
        // Id 77 is neither 40 nor 41, and the branch of this doctor is not set. Both controls
        // still show the previous doctor's choice, so each has to be cleared.
        uniteMember.SetValue(other, 77);
        TEntityControlMapper::mapEntityToControl(other, &form);
        QCOMPARE(brans->currentIndex(), -1);
        QCOMPARE(unite->CurrentItemId(), 0);
        QCOMPARE(unite->currentText(), QString());

        brans->setCurrentIndex(0);
        // Saved into the first doctor, which holds 12 and 41: the branch becomes 11, the data of
        // item 0, and the unit becomes null because the search edit now shows none.
        TEntityControlMapper::mapControlToEntity(&form, doktor);
        QCOMPARE(bransMember.Value(doktor).toInt(), 11);
        QVERIFY(uniteMember.Value(doktor).isNull());
    }

    void skippedBindings()
    {
        QWidget form;
        auto *version = new TNorvik_cxSpinEdit(&form);
        version->setObjectName(QStringLiteral("sedVersion"));
        // Differs from the probe's version 3, so a mapping in either direction would be noticed:
        // loading would turn the 9 into 3, saving the 3 into 9.
        version->setValue(9);
        auto *eski = new TNorvik_cxTextEdit(&form);
        eski->setObjectName(QStringLiteral("edtEski"));
        auto *adi = new TNorvik_cxTextEdit(&form);
        adi->setObjectName(QStringLiteral("edtAdi"));

        TMapperProbe probe;
        probe.FAdi = QStringLiteral("KALEM");
        TEntityControlMapper::mapEntityToControl(probe, &form); // edtOlmayan is missing: skipped
        QCOMPARE(version->value(), 9.0);                         // the version is not shown …
        QCOMPARE(eski->text(), QString());                       // … and only the last name binds
        QCOMPARE(adi->text(), QStringLiteral("KALEM"));

        TEntityControlMapper::mapControlToEntity(&form, probe);
        QCOMPARE(probe.FRowVersion, 3);                          // … nor written back
    }

    // A control of the wrong class is an error in both directions, unlike a control that is
    // absent, which is passed over.
    void unsuitableControlRaises()
    {
        // A text edit cannot show an amount; the card must not save then.
        QWidget form;
        auto *wrong = new TNorvik_cxTextEdit(&form);
        wrong->setObjectName(QStringLiteral("cedKrediLimiti"));
        TDoktor doktor;
        QVERIFY_THROWS_EXCEPTION(EInvalidCast, TEntityControlMapper::mapEntityToControl(doktor, &form));
        QVERIFY_THROWS_EXCEPTION(EInvalidCast, TEntityControlMapper::mapControlToEntity(&form, doktor));
    }
};

// Supplies main() with the application object that widgets and pixmaps need. The .moc include
// after it is required because a class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(tst_EntityControlMapper)
#include "tst_entitycontrolmapper.moc"
