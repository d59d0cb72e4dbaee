/*
 * Copies values between the properties of an entity or a parameter model and the controls of a
 * form, in both directions. Each bound member names its control; the container's children are
 * indexed by name, and each pair found is reduced to a TBinding, so that ToControl and FromControl
 * serve entities and parameter models alike. These two choose the conversion by the control's
 * class and the property's kind, and raise EInvalidCast where the two do not fit. On the way back
 * an invalid QVariant means that the property is left as it is, while a valid but null one is
 * written.
 */
#include "ui/EntityControlMapper.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "common/ToolsDates.h"
#include "common/ToolsNumbers.h"
#include "data/ParametreModel.h"
#include "data/ValidationAttributes.h"
#include "platform/orm/Mapping.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGroupBox.h"
#include "ui/Norvik_cxLookupComboBox.h"
#include "ui/Norvik_cxSearchButtonEdit.h"

#include <QBuffer>
#include <QHash>
#include <QLocale>
#include <QPixmap>
#include <QTextEdit>

using kalmora::orm::ColumnType;
using kalmora::orm::Entity;
using kalmora::orm::Member;
using kalmora::orm::MemberKind;

namespace {

// The kinds of value the conversions tell apart. Object stands for a reference to another entity,
// which travels as that entity's id.
enum class TKind { String, Integer, Floating, DateTime, Boolean, Enumeration, Blob, Object };

// What the conversions need of a bound property, an entity's or a parameter model's.
struct TBinding {
    QString Name;
    TKind Kind;
    QString EnumName; // empty: combos hold the ordinal as item data
};

// Folds the column types into the fewer kinds that matter to a control: the three integer types
// become one, so a null in a nullable integer is read by toInt as 0 when shown.
TKind KindOf(const Member &aMember)
{
    switch (aMember.Type) {
    case ColumnType::String: return TKind::String;
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::NullableInteger: return TKind::Integer;
    case ColumnType::Double: return TKind::Floating;
    case ColumnType::DateTime: return TKind::DateTime;
    case ColumnType::Boolean: return TKind::Boolean;
    case ColumnType::Enumeration: return TKind::Enumeration;
    case ColumnType::Blob: return TKind::Blob;
    case ColumnType::Reference: return TKind::Object;
    }
    // A type without a case above is treated as text.
    return TKind::String;
}

// Being noreturn, it can end a branch of a function that returns a value, as in the default case
// of FromCombo.
[[noreturn]] void Refuse(const TBinding &aMember, const QWidget *aControl)
{
    throw EInvalidCast(QStringLiteral("\"%1\" alanı \"%2\" denetiminde gösterilemez.")
                           .arg(aMember.Name, aControl->objectName()));
}

void Require(bool aSuits, const TBinding &aMember, const QWidget *aControl)
{
    if (!aSuits)
        Refuse(aMember, aControl);
}

// Button edits are not included: FromControl trims the text of these two but takes a button edit's
// text as it stands.
bool IsTextMaskEdit(QWidget *aControl)
{
    return qobject_cast<TNorvik_cxTextEdit *>(aControl) || qobject_cast<TNorvik_cxMaskEdit *>(aControl);
}

// Lookup, image and check combos have their own ways of holding a value.
QComboBox *AsComboBox(QWidget *aControl)
{
    // These would pass the plain QComboBox cast below if they derive from it, so they are sorted
    // out first. For them ToControl does nothing and FromControl returns an invalid value, which
    // leaves the property unchanged.
    if (qobject_cast<TNorvik_cxImageComboBox *>(aControl) || qobject_cast<TNorvik_cxLookupComboBox *>(aControl) ||
        qobject_cast<TNorvik_cxEntityCheckComboBox *>(aControl))
        return nullptr;
    return qobject_cast<QComboBox *>(aControl);
}

// Memo blobs hold lines ended by CR LF in the Windows Turkish code page, or
// UTF-8 after a byte-order mark.
QString BlobText(const QByteArray &aBlob)
{
    static const QByteArray utf8Bom("\xEF\xBB\xBF");
    QString text = aBlob.startsWith(utf8Bom) ? QString::fromUtf8(aBlob.mid(utf8Bom.size()))
                                             : TextCodec::fromWindows1254(aBlob);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Only one line end is removed, the one that TextBlob adds. "a\r\nb\r\n" becomes "a\nb", and a
    // blank last line entered by the user survives the round trip.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QByteArray TextBlob(const QString &aText)
{
    // An empty memo is stored as an empty blob, not as a lone line end.
    if (aText.isEmpty())
        return {};
    QString lines = aText;
    // Expects lines parted by a bare LF, as toPlainText gives them: "a\nb" is stored as
    // "a\r\nb\r\n". A CR LF already in the text would gain a second CR.
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return TextCodec::toWindows1254(lines + QStringLiteral("\r\n"));
}

QByteArray PixmapBlob(const QPixmap &aPixmap)
{
    // No picture becomes an empty blob, which ToControl shows as a cleared image.
    if (aPixmap.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The way back is BMP whatever format the picture was loaded from, so the stored bytes can
    // change although the picture looks the same.
    aPixmap.save(&buffer, "BMP");
    return bytes;
}

QString TurkishUpper(const QString &aText)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toUpper(aText);
}

// Shows an enum value in one of two ways. Without an enum name the items carry the ordinal as
// data; with one, the ordinal picks a caption and the item with that text is selected.
void EnumToCombo(QComboBox *aCombo, const TBinding &aMember, const QVariant &aValue)
{
    const int ordinal = aValue.toInt();
    if (ordinal < 0)
        return;
    if (aMember.EnumName.isEmpty()) {
        // findData gives -1 for an ordinal that no item carries, and index -1 clears the
        // selection.
        aCombo->setCurrentIndex(aCombo->findData(ordinal));
        return;
    }
    const QStringList *captions = TEntityControlMapper::EnumCaptionsOf(aMember.EnumName);
    // An enum without captions, or an ordinal beyond their end, cannot be named, so nothing is
    // selected.
    if (!captions || ordinal >= captions->size()) {
        aCombo->setCurrentIndex(-1);
        return;
    }
    // The match goes by text and not by position, so a combo may list the values in another order
    // or only some of them. Ordinal 2 takes the third caption and selects that item wherever it
    // stands.
    const QString caption = TurkishUpper(captions->at(ordinal));
    for (int i = 0; i < aCombo->count(); ++i) {
        if (TurkishUpper(aCombo->itemText(i)) == caption) {
            aCombo->setCurrentIndex(i);
            return;
        }
    }
    aCombo->setCurrentIndex(-1);
}

// Ids start at 1 here; null, 0 and negative ids mean no entity. For id 7 an entity combo gets
// ChangeSelectedItem(7) and a plain combo looks for the item whose data is 7. For no entity both
// end at index -1, while a search edit is handed the id in either case.
void SelectEntityInCombo(QComboBox *aCombo, const QVariant &aId)
{
    const int id = aId.isNull() ? 0 : aId.toInt();
    if (auto *search = qobject_cast<TNorvik_cxSearchButtonEdit *>(aCombo))
        search->SelectItemId(id);
    else if (auto *entities = qobject_cast<TNorvik_cxEntityComboBox *>(aCombo); entities && id > 0)
        entities->ChangeSelectedItem(id);
    else
        aCombo->setCurrentIndex(id > 0 ? aCombo->findData(id) : -1);
}

// The id of the entity a combo shows; null for none.
QVariant EntityInCombo(QComboBox *aCombo)
{
    int id = 0;
    if (auto *search = qobject_cast<TNorvik_cxSearchButtonEdit *>(aCombo))
        id = search->CurrentItemId();
    else if (auto *entities = qobject_cast<TNorvik_cxEntityComboBox *>(aCombo))
        id = entities->GetSelectedItemId();
    else if (aCombo->currentIndex() >= 0)
        id = aCombo->currentData().toInt();
    // The null for "no entity" is typed as int and so still a valid QVariant. That makes
    // mapControlToEntity write it and clear the reference; a plain QVariant() would be skipped and
    // the old reference kept.
    return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>());
}

void ToCombo(QComboBox *aCombo, const TBinding &aMember, const QVariant &aValue)
{
    switch (aMember.Kind) {
    case TKind::Object: SelectEntityInCombo(aCombo, aValue); break;
    // An integer property holds the position of the item, not its data; FromCombo reads
    // currentIndex back to match.
    case TKind::Integer: aCombo->setCurrentIndex(aValue.toInt()); break;
    case TKind::Enumeration: EnumToCombo(aCombo, aMember, aValue); break;
    case TKind::Floating: aCombo->setCurrentText(TEntityControlMapper::FloatText(aValue.toDouble())); break;
    case TKind::String: aCombo->setCurrentText(aValue.toString()); break;
    default: Refuse(aMember, aCombo);
    }
}

// The value of a combo for the property, or an invalid QVariant to leave it.
QVariant FromCombo(QComboBox *aCombo, const TBinding &aMember)
{
    switch (aMember.Kind) {
    case TKind::Object: return EntityInCombo(aCombo);
    case TKind::Integer: return aCombo->currentIndex();
    case TKind::Enumeration: {
        // With nothing selected the result is invalid, so the property keeps its value.
        if (aMember.EnumName.isEmpty())
            return aCombo->currentIndex() >= 0 ? aCombo->currentData() : QVariant();
        const QString text = aCombo->currentText();
        // A blank text names no enum value and leaves the property alone, as does an enum without
        // captions below.
        if (text.trimmed().isEmpty())
            return {};
        const QStringList *captions = TEntityControlMapper::EnumCaptionsOf(aMember.EnumName);
        if (!captions)
            return {};
        return TRttiTools::CaptionToEnum(*captions, text);
    }
    case TKind::Floating: return TEntityControlMapper::TextToFloat(aCombo->currentText());
    case TKind::String: return aCombo->currentText();
    default: Refuse(aMember, aCombo);
    }
}

// The date is stored at midnight, and a cleared date edit as the program's empty date and time,
// not as an invalid value that would be skipped.
QDateTime DateOnly(const QDate &aDate)
{
    return aDate.isValid() ? QDateTime(aDate, QTime(0, 0)) : Tools::EmptyDateTime();
}

// The tests run from top to bottom and the first class that matches decides, so a new control
// derived from one already listed must be tested before it. A matching control with an unsuitable
// property raises through Require, whereas a control of no listed class is passed over silently.
void ToControl(QWidget *aControl, const TBinding &aMember, const QVariant &aValue)
{
    const TKind kind = aMember.Kind;
    if (IsTextMaskEdit(aControl) || qobject_cast<TNorvik_cxButtonEdit *>(aControl)) {
        Require(kind == TKind::String, aMember, aControl);
        // The static cast relies on each class admitted by the condition above being a QLineEdit;
        // one that is not must get a branch of its own.
        static_cast<QLineEdit *>(aControl)->setText(aValue.toString());
    } else if (auto *check = qobject_cast<QCheckBox *>(aControl)) {
        Require(kind == TKind::Boolean, aMember, aControl);
        check->setChecked(aValue.toBool());
    } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(aControl)) {
        // A spin box serves both kinds, since a double holds every 32-bit integer exactly.
        // FromControl turns the value back by the property's kind.
        Require(kind == TKind::Integer || kind == TKind::Floating, aMember, aControl);
        spin->setValue(aValue.toDouble());
    } else if (auto *amount = qobject_cast<TNorvik_cxCurrencyEdit *>(aControl)) {
        Require(kind == TKind::Floating, aMember, aControl);
        amount->SetValue(aValue.toDouble());
    } else if (auto *date = qobject_cast<TNorvik_cxDateEdit *>(aControl)) {
        Require(kind == TKind::DateTime, aMember, aControl);
        date->SetDate(aValue.toDateTime().date());
    } else if (auto *time = qobject_cast<QTimeEdit *>(aControl)) {
        Require(kind == TKind::DateTime, aMember, aControl);
        // Only the time of day is shown. FromControl joins it to the empty date, so the date part
        // of the stored value does not return.
        time->setTime(aValue.toDateTime().time());
    } else if (qobject_cast<QPlainTextEdit *>(aControl) || qobject_cast<QTextEdit *>(aControl)) {
        Require(kind == TKind::String || kind == TKind::Blob, aMember, aControl);
        // An empty blob empties the memo: it must not go on showing the
        // previous record's text (and save it into this one).
        const QString text = kind == TKind::Blob ? BlobText(aValue.toByteArray()) : aValue.toString();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(aControl))
            memo->setPlainText(text);
        else
            static_cast<QTextEdit *>(aControl)->setPlainText(text);
    } else if (auto *image = qobject_cast<TNorvik_cxImage *>(aControl)) {
        Require(kind == TKind::Blob, aMember, aControl);
        // Likewise an empty (or unreadable) picture clears the image.
        QPixmap picture;
        const QByteArray blob = aValue.toByteArray();
        if (blob.isEmpty() || !picture.loadFromData(blob))
            image->clear();
        else
            image->setPixmap(picture);
    } else if (QComboBox *combo = AsComboBox(aControl)) {
        ToCombo(combo, aMember, aValue);
    } else if (auto *group = qobject_cast<TNorvik_cxGroupBox *>(aControl)) {
        Require(kind == TKind::Boolean, aMember, aControl);
        group->SetCheckValue(aValue.toBool());
    }
}

// The control's value for the property; an invalid QVariant leaves it.
QVariant FromControl(QWidget *aControl, const TBinding &aMember)
{
    const TKind kind = aMember.Kind;
    if (IsTextMaskEdit(aControl)) {
        Require(kind == TKind::String, aMember, aControl);
        // Surrounding blanks are dropped on the way back: " abc " is saved as "abc".
        return static_cast<QLineEdit *>(aControl)->text().trimmed();
    }
    if (auto *button = qobject_cast<TNorvik_cxButtonEdit *>(aControl)) {
        Require(kind == TKind::String, aMember, aControl);
        return button->text();
    }
    if (auto *check = qobject_cast<QCheckBox *>(aControl)) {
        Require(kind == TKind::Boolean, aMember, aControl);
        return check->isChecked();
    }
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(aControl)) {
        Require(kind == TKind::Integer || kind == TKind::Floating, aMember, aControl);
        // An integer property gets the nearest whole number, so 2.6 in the spin box is saved as 3.
        return kind == TKind::Integer ? QVariant(qRound(spin->value())) : QVariant(spin->value());
    }
    if (auto *amount = qobject_cast<TNorvik_cxCurrencyEdit *>(aControl)) {
        Require(kind == TKind::Floating, aMember, aControl);
        return amount->Value().toDouble();
    }
    if (auto *date = qobject_cast<TNorvik_cxDateEdit *>(aControl)) {
        Require(kind == TKind::DateTime, aMember, aControl);
        return DateOnly(date->Date());
    }
    if (auto *time = qobject_cast<QTimeEdit *>(aControl)) {
        Require(kind == TKind::DateTime, aMember, aControl);
        // The time edit has no date of its own, so 08:30 is stored as 08:30 on the empty date.
        return QDateTime(Tools::EmptyDate(), time->time());
    }
    if (qobject_cast<QPlainTextEdit *>(aControl) || qobject_cast<QTextEdit *>(aControl)) {
        Require(kind == TKind::String || kind == TKind::Blob, aMember, aControl);
        const QString text = qobject_cast<QPlainTextEdit *>(aControl)
                                 ? static_cast<QPlainTextEdit *>(aControl)->toPlainText()
                                 : static_cast<QTextEdit *>(aControl)->toPlainText();
        // Plain text goes back as the widget gives it, with LF line ends; only a blob gets the CR
        // LF form and the code page.
        return kind == TKind::Blob ? QVariant(TextBlob(text)) : QVariant(text);
    }
    if (auto *image = qobject_cast<TNorvik_cxImage *>(aControl)) {
        Require(kind == TKind::Blob, aMember, aControl);
        return PixmapBlob(image->pixmap());
    }
    if (QComboBox *combo = AsComboBox(aControl))
        return FromCombo(combo, aMember);
    if (auto *group = qobject_cast<TNorvik_cxGroupBox *>(aControl)) {
        Require(kind == TKind::Boolean, aMember, aControl);
        return group->CheckValue();
    }
    // No class matched: the invalid value tells the callers to leave the property.
    return {};
}

// The container's controls by lower-cased name (the first of a name wins).
QHash<QString, QWidget *> ControlsByName(QWidget *aContainer)
{
    // Built anew for each mapping, so controls created or removed since the last call are taken
    // into account. A null container gives an empty table and thereby no bindings.
    QHash<QString, QWidget *> controls;
    if (!aContainer)
        return controls;
    for (QWidget *w : aContainer->findChildren<QWidget *>()) {
        // QString's toLower does not follow the system locale, so "I" becomes "i" under Turkish
        // settings too. The lookups fold their names in the same way, which is what makes them
        // meet.
        const QString name = w->objectName().toLower();
        if (!name.isEmpty() && !controls.contains(name))
            controls.insert(name, w);
    }
    return controls;
}

// Each mapped, writable member with its control.
template <class F>
void ForEachBinding(const Entity &aEntity, QWidget *aContainer, F aAction)
{
    const QHash<QString, QWidget *> controls = ControlsByName(aContainer);
    if (controls.isEmpty())
        return;
    const kalmora::orm::ClassMapping &cls = kalmora::orm::Model::Instance().ClassOf(aEntity);
    for (const Member *member : cls.Members()) {
        // Lists have no single value to show, and the id and version are never bound, so a form
        // cannot overwrite them even if they name a control.
        if (member->Kind == MemberKind::List || member->IsId || member->IsVersion)
            continue;
        // When the attribute occurs more than once the last one counts, and its first argument is
        // the control's name.
        const QList<kalmora::orm::MemberAttribute> names = member->AttributesNamed(EntityAttributes::ControlName);
        if (names.isEmpty() || names.last().Arguments.isEmpty())
            continue;
        QWidget *control = controls.value(names.last().Arguments.first().toString().toLower());
        // A member whose control is not in this container is skipped. An entity can thus be spread
        // over several containers and mapped one container at a time.
        if (control)
            aAction(*member, TBinding{member->Name, KindOf(*member), QLatin1String(member->Enumeration.name())},
                    control);
    }
}

// Each scalar member of a parameter model that names a control found in the container.
template <class F>
void ForEachParametreBinding(const TParametreClass &aClass, QWidget *aContainer, F aAction)
{
    // Here the control's name stands in the member's own description, and there is no early exit:
    // with an empty table each lookup simply finds nothing.
    const QHash<QString, QWidget *> controls = ControlsByName(aContainer);
    for (const TParametreMember &member : aClass.Members) {
        if (member.Kind == TParametreMemberKind::ObjectList || member.ControlName.isEmpty())
            continue;
        QWidget *control = controls.value(member.ControlName.toLower());
        if (!control)
            continue;
        TKind kind = TKind::String;
        switch (member.Kind) {
        case TParametreMemberKind::Text: kind = TKind::String; break;
        case TParametreMemberKind::Integer: kind = TKind::Integer; break;
        case TParametreMemberKind::Boolean: kind = TKind::Boolean; break;
        case TParametreMemberKind::Enumeration: kind = TKind::Enumeration; break;
        case TParametreMemberKind::Float: kind = TKind::Floating; break;
        case TParametreMemberKind::DateTime: kind = TKind::DateTime; break;
        case TParametreMemberKind::ObjectList: continue;
        }
        // The enum name stays empty, so an enumeration of a parameter model goes by the items'
        // data and not by captions.
        aAction(member, TBinding{member.Name, kind, QString()}, control);
    }
}

using TCaptionTable = const QStringList &(*)();

// Finds the captions of an enum by its type name. An enum absent from the table has none:
// EnumToCombo then clears the selection and FromCombo leaves the property alone.
const QHash<QString, TCaptionTable> &CaptionTables()
{
// #E makes the key from the type's name as written, so it has to equal the name that
// ForEachBinding takes from the member's enumeration. The value is a function, and the captions
// are fetched only when asked for.
#define KALMORA_CAPTIONS(E) {QStringLiteral(#E), &EnumCaptions<E>}
    static const QHash<QString, TCaptionTable> tables = {
        KALMORA_CAPTIONS(TStokTipi),           KALMORA_CAPTIONS(TYedekSekli),
        KALMORA_CAPTIONS(TCariHesapTipi),      KALMORA_CAPTIONS(TYakinlik),
        KALMORA_CAPTIONS(TReceteTipi),         KALMORA_CAPTIONS(TReceteTuru),
        KALMORA_CAPTIONS(TReceteHesapTipi),    KALMORA_CAPTIONS(TReceteAltTuru),
        KALMORA_CAPTIONS(TRenkliReceteUyariTip), KALMORA_CAPTIONS(TReceteKapsamTuru),
        KALMORA_CAPTIONS(TSmsFirmaTipi),       KALMORA_CAPTIONS(TFaturaTipi),
        KALMORA_CAPTIONS(TPerOtoBildir),       KALMORA_CAPTIONS(TSGKFaturaTuru),
        KALMORA_CAPTIONS(TMCKurumBilgisi),     KALMORA_CAPTIONS(TSGKReceteTuru),
        KALMORA_CAPTIONS(TYuvarlamaTipi),      KALMORA_CAPTIONS(TSGKOnayAlinmis),
        KALMORA_CAPTIONS(THKPHesapSekli),      KALMORA_CAPTIONS(TITSOnayAlinmis),
        KALMORA_CAPTIONS(TDokumHesapTipi),     KALMORA_CAPTIONS(TEvetHayir),
        KALMORA_CAPTIONS(TRecBilgiSirasi),     KALMORA_CAPTIONS(TAlinanAlinmayan),
        KALMORA_CAPTIONS(TRecHastaTipi),       KALMORA_CAPTIONS(TYDSigortaTip),
        KALMORA_CAPTIONS(TCalisilacakEczaDepo), KALMORA_CAPTIONS(TRenkliReceteTuru),
        KALMORA_CAPTIONS(TIrsKarHesTipi),      KALMORA_CAPTIONS(TEFaturaKullanimTipi),
        KALMORA_CAPTIONS(TYazUyariGelsin),     KALMORA_CAPTIONS(TEFaturaSenaryo),
        KALMORA_CAPTIONS(TEBelgeTipi),         KALMORA_CAPTIONS(TEBelgeGonderimSekli),
        KALMORA_CAPTIONS(TKdvDurumu),
    };
#undef KALMORA_CAPTIONS
    return tables;
}

} // namespace

// Gives other code the same memo format as the bound controls; MemoBlob is the way back.
QString TEntityControlMapper::MemoText(const QByteArray &aBlob)
{
    return BlobText(aBlob);
}

QByteArray TEntityControlMapper::MemoBlob(const QString &aText)
{
    return TextBlob(aText);
}

const QStringList *TEntityControlMapper::EnumCaptionsOf(const QString &aEnumName)
{
    // An unknown name gives a null function pointer, which must be tested before the call. The
    // pointer returned refers to the list behind the table function's reference, so the caller
    // does not own it.
    const TCaptionTable table = CaptionTables().value(aEnumName);
    return table ? &table() : nullptr;
}

QString TEntityControlMapper::FloatText(double aValue)
{
    // Fifteen significant digits hide the binary rounding of a double: 0.1 + 0.2 comes out as 0.3.
    // No group separators are written, so TextToFloat can read the text back.
    return QString::number(aValue, 'g', 15).replace(u'.', Tools::DecimalSeparator());
}

double TEntityControlMapper::TextToFloat(const QString &aText)
{
    QString text = aText.trimmed();
    // The text is parsed in the C notation after the separator is swapped. With a comma as
    // separator "12,5" reads as 12.5, but "1.234,5" turns into "1.234.5" and raises, since group
    // separators are not taken.
    text.replace(Tools::DecimalSeparator(), u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    // A blank text is no number either and raises as well, so an empty combo bound to a floating
    // property stops the mapping.
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' geçerli bir sayı değil.").arg(aText));
    return value;
}

// Finds the control for a member name when the class is not known. It goes through the members of
// all mapped classes, and where several share the name the first whose control stands in this
// container is returned; nullptr if none does.
QWidget *TEntityControlMapper::controlOfMember(QWidget *aContainer, const QString &aMemberName)
{
    if (aMemberName.isEmpty())
        return nullptr;
    const QHash<QString, QWidget *> controls = ControlsByName(aContainer);
    for (const kalmora::orm::ClassMapping *cls : kalmora::orm::Model::Instance().Classes()) {
        for (const Member *member : cls->OwnMembers()) {
            if (member->Name.compare(aMemberName, Qt::CaseInsensitive) != 0)
                continue;
            const QList<kalmora::orm::MemberAttribute> names = member->AttributesNamed(EntityAttributes::ControlName);
            if (names.isEmpty() || names.last().Arguments.isEmpty())
                continue;
            if (QWidget *control = controls.value(names.last().Arguments.first().toString().toLower()))
                return control;
        }
    }
    return nullptr;
}

void TEntityControlMapper::mapEntityToControl(const Entity &aEntity, QWidget *aContainer)
{
    // The limit applies to line edits only: for a column of length 20 they accept 20 characters,
    // while memos and combos get no limit here.
    ForEachBinding(aEntity, aContainer, [&aEntity](const Member &aMember, const TBinding &aBinding, QWidget *aControl) {
        // A text field takes no more than its column holds: the save never
        // meets the server's "value too long".
        if (aMember.Kind == MemberKind::Column && aMember.Type == kalmora::orm::ColumnType::String
            && aMember.Length > 0)
            if (auto *line = qobject_cast<QLineEdit *>(aControl))
                line->setMaxLength(aMember.Length);
        ToControl(aControl, aBinding, aMember.Value(aEntity));
    });
}

// Writes member by member. If a conversion raises, the members already written keep their new
// values, so the caller must not take the entity as unchanged after an exception.
void TEntityControlMapper::mapControlToEntity(QWidget *aContainer, Entity &aEntity)
{
    ForEachBinding(aEntity, aContainer, [&aEntity](const Member &aMember, const TBinding &aBinding, QWidget *aControl) {
        const QVariant value = FromControl(aControl, aBinding);
        // Tests isValid and not isNull: a null id from an emptied combo has to be written.
        if (value.isValid())
            aMember.SetValue(aEntity, value);
    });
}

// The model comes as an untyped pointer that is passed straight to the members' getters, so it
// must point to an object of the very class that aClass describes; nothing here can check it.
void TEntityControlMapper::mapModelToControl(const TParametreClass &aClass, const void *aModel, QWidget *aContainer)
{
    ForEachParametreBinding(aClass, aContainer,
                            [aModel](const TParametreMember &aMember, const TBinding &aBinding, QWidget *aControl) {
                                ToControl(aControl, aBinding, aMember.Get(aModel));
                            });
}

// The same rule binds aModel and aClass as in mapModelToControl, here for the setters.
void TEntityControlMapper::mapControlToModel(QWidget *aContainer, const TParametreClass &aClass, void *aModel)
{
    ForEachParametreBinding(aClass, aContainer,
                            [aModel](const TParametreMember &aMember, const TBinding &aBinding, QWidget *aControl) {
                                const QVariant value = FromControl(aControl, aBinding);
                                // As with entities, an invalid value leaves the member, for
                                // example when an enum combo has no selection.
                                if (value.isValid())
                                    aMember.Set(aModel, value);
                            });
}
