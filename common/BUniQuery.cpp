#include "common/BUniQuery.h"

#include "common/ApplicationExceptions.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

bool isPlaceholderChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

struct Placeholders {
    QStringList spellings; // every ":name" as written, each once
    QString text;          // the statement handed to the driver
};

// Finds the ":name" placeholders outside strings, quoted names, comments and
// dollar-quoted bodies; "::" is PostgreSQL's cast. The driver's own
// placeholder scan knows only plain quotes, so the text handed to it is
// adjusted without changing its meaning: inside comments the characters it
// reacts to (quotes, colons, question marks) become spaces, and in an E'...'
// string an escaped quote (\') becomes a doubled one (''). It knows no dollar
// quotes either: a dollar-quoted body in a statement with parameters must not
// hold ":word" (the server then reports a parameter count mismatch).
Placeholders scanPlaceholders(const QString &sql)
{
    Placeholders r;
    r.text = sql;
    const int n = int(sql.size());
    auto blankOut = [&](int from, int to) {
        for (int k = from; k < to; ++k) {
            const QChar c = r.text.at(k);
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char(':')
                || c == QLatin1Char('?'))
                r.text[k] = QLatin1Char(' ');
        }
    };
    int i = 0;
    while (i < n) {
        const SqlText::TTextPiece piece = SqlText::PieceAt(sql, i);
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        switch (piece.Kind) {
        case SqlText::TPieceKind::LineComment:
        case SqlText::TPieceKind::BlockComment:
            blankOut(i + 2, piece.Kind == SqlText::TPieceKind::BlockComment && piece.Closed ? piece.End - 2 : piece.End);
            i = piece.End;
            continue;
        case SqlText::TPieceKind::EscapeString:
            for (int k = i + 1; k + 1 < piece.End; ++k) {
                if (sql.at(k) != QLatin1Char('\\'))
                    continue;
                if (sql.at(k + 1) == QLatin1Char('\''))
                    r.text[k] = QLatin1Char('\'');
                ++k;
            }
            i = piece.End;
            continue;
        case SqlText::TPieceKind::Sql:
            break;
        default:
            i = piece.End;
            continue;
        }
        if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            i += 2;
        } else if (c == QLatin1Char(':') && isPlaceholderChar(next)) {
            int j = i + 1;
            while (j < n && isPlaceholderChar(sql.at(j)))
                ++j;
            const QString spelling = sql.mid(i, j - i);
            if (!r.spellings.contains(spelling))
                r.spellings.append(spelling);
            i = j;
        } else {
            ++i;
        }
    }
    return r;
}

// Dates and times travel as fixed ISO texts without a zone, so the server
// stores the wall time as given whatever the session's time zone.
QVariant toDriverValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return v;
    const QLocale c = QLocale::c();
    switch (v.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? QVariant(c.toString(dt, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))) : QVariant();
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return d.isValid() ? QVariant(c.toString(d, QStringLiteral("yyyy-MM-dd"))) : QVariant();
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        return t.isValid() ? QVariant(c.toString(t, QStringLiteral("HH:mm:ss.zzz"))) : QVariant();
    }
    case QMetaType::QString:
        // The driver sends a null string as NULL; an empty text is ''.
        return v.toString().isNull() ? QVariant(QStringLiteral("")) : v;
    default:
        return v;
    }
}

} // namespace

// ---------------------------------------------------------------------------

QString TBField::AsString() const
{
    return IsNull() ? QString() : FValue.toString();
}

int TBField::AsInteger() const
{
    return IsNull() ? 0 : FValue.toInt();
}

qint64 TBField::AsLargeInt() const
{
    return IsNull() ? 0 : FValue.toLongLong();
}

double TBField::AsFloat() const
{
    return IsNull() ? 0.0 : FValue.toDouble();
}

QDateTime TBField::AsDateTime() const
{
    if (IsNull())
        return {};
    if (FValue.metaType().id() == QMetaType::QDate)
        return FValue.toDate().startOfDay();
    return FValue.toDateTime();
}

// ---------------------------------------------------------------------------

TBUniQuery::TBUniQuery(const QSqlDatabase &Connection) : FConnection(Connection) {}

TBUniQuery::~TBUniQuery() = default;

void TBUniQuery::SetConnection(const QSqlDatabase &Connection)
{
    Close();
    FConnection = Connection;
}

void TBUniQuery::SetSQL(const QString &Value)
{
    Close();
    FSQL = Value;
    QList<TBParam> params;
    for (const QString &spelling : scanPlaceholders(Value).spellings) {
        const QString name = spelling.mid(1);
        const bool seen = std::any_of(params.cbegin(), params.cend(), [&](const TBParam &p) {
            return p.Name().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (seen)
            continue;
        TBParam param(name);
        if (const TBParam *old = FindParam(name))
            param.SetValue(old->Value());
        params.append(param);
    }
    FParams = params;
}

void TBUniQuery::SetUniDirectional(bool Value)
{
    Close();
    FUniDirectional = Value;
}

TBParam *TBUniQuery::FindParam(const QString &Name)
{
    for (TBParam &p : FParams)
        if (p.Name().compare(Name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

TBParam &TBUniQuery::ParamByName(const QString &Name)
{
    if (TBParam *p = FindParam(Name))
        return *p;
    throw Exception(QStringLiteral("Sorguda \"%1\" parametresi yok.").arg(Name));
}

void TBUniQuery::SetActive(bool Value)
{
    if (Value == FActive)
        return;
    if (!Value) {
        FQuery.reset();
        FActive = false;
        FEof = true;
        FRow = -1;
        return;
    }
    if (FCheckSQLBeforeOpen)
        CheckFastFirstRow();
    Run();
}

void TBUniQuery::Execute()
{
    Close();
    if (FCheckSQLBeforeOpen)
        CheckFastFirstRow();
    Run();
}

void TBUniQuery::RaiseError(const QString &what) const
{
    const QSqlError error = FQuery ? FQuery->lastError() : FConnection.lastError();
    QString detail = error.databaseText().trimmed();
    if (detail.isEmpty())
        detail = error.driverText().trimmed();
    if (detail.isEmpty() && !FConnection.isOpen())
        detail = QStringLiteral("Veritabanı bağlantısı açık değil.");
    throw Exception(what + QLatin1Char('\n') + detail);
}

void TBUniQuery::Run()
{
    if (SqlText::IsBlank(FSQL))
        throw Exception(QStringLiteral("Çalıştırılacak SQL metni boş."));
    // The whole result is read at execution, also for a unidirectional query:
    // the driver's streaming mode silently loses the rest of a result when
    // another statement runs on the same connection meanwhile.
    FQuery = std::make_unique<QSqlQuery>(FConnection);
    bool ok;
    if (FParams.isEmpty()) {
        // Without parameters the text goes to the server untouched.
        ok = FQuery->exec(FSQL);
    } else {
        const Placeholders statement = scanPlaceholders(FSQL);
        if (!FQuery->prepare(statement.text)) {
            const QString message = QStringLiteral("Sorgu hazırlanamadı.");
            RaiseError(message);
        }
        for (const QString &spelling : statement.spellings)
            FQuery->bindValue(spelling, toDriverValue(ParamByName(spelling.mid(1)).Value()));
        ok = FQuery->exec();
    }
    if (!ok) {
        FActive = false;
        RaiseError(QStringLiteral("Sorgu çalıştırılamadı."));
    }
    FRowsAffected = FQuery->numRowsAffected();
    FRow = -1;
    FEof = true;
    if (FQuery->isSelect()) {
        FActive = true;
        FEof = false;
        Next();
    } else {
        FQuery.reset();
        FActive = false;
    }
}

void TBUniQuery::Next()
{
    if (!FActive || FEof)
        return;
    if (FQuery->next())
        ++FRow;
    else
        FEof = true;
}

void TBUniQuery::First()
{
    if (!FActive)
        return;
    FEof = !FQuery->first();
    FRow = FEof ? -1 : 0;
}

int TBUniQuery::RecordCount() const
{
    if (!FActive)
        return 0;
    // A unidirectional query knows only the rows read so far.
    return FUniDirectional ? FRow + 1 : FQuery->size();
}

int TBUniQuery::FieldCount() const
{
    return FActive ? FQuery->record().count() : 0;
}

TBField TBUniQuery::Fields(int Index) const
{
    if (!FActive)
        throw Exception(QStringLiteral("Sorgu açık değil."));
    const QSqlRecord record = FQuery->record();
    if (Index < 0 || Index >= record.count())
        throw Exception(QStringLiteral("Sorguda %1 numaralı alan yok.").arg(Index));
    // Past the last row (or with no row at all) every field reads as NULL.
    const QVariant value = FQuery->isValid() && !FQuery->isNull(Index) ? FQuery->value(Index) : QVariant();
    return TBField(record.fieldName(Index), value);
}

bool TBUniQuery::FindField(const QString &Name) const
{
    return FActive && FQuery->record().indexOf(Name) >= 0;
}

TBField TBUniQuery::FieldByName(const QString &Name) const
{
    const int index = FActive ? FQuery->record().indexOf(Name) : -1;
    if (FActive && index < 0)
        throw Exception(QStringLiteral("Sorguda \"%1\" alanı yok.").arg(Name));
    return Fields(index);
}

// ---------------------------------------------------------------------------
// Clause properties

QString TBUniQuery::FieldsClause()
{
    FParser.SetSQLText(FSQL);
    return FParser.GetFieldsClause();
}

void TBUniQuery::SetFieldsClause(const QString &Value)
{
    FParser.SetSQLText(FSQL);
    SetSQL(FParser.SetFieldsClause(Value));
}

QString TBUniQuery::OrderClause()
{
    FParser.SetSQLText(FSQL);
    return FParser.OrderClause();
}

void TBUniQuery::SetOrderClause(const QString &Value)
{
    FParser.SetSQLText(FSQL);
    SetSQL(FParser.SetOrderClause(Value));
}

QString TBUniQuery::GroupByClause()
{
    FParser.SetSQLText(FSQL);
    return FParser.GroupByClause();
}

void TBUniQuery::SetGroupByClause(const QString &Value)
{
    FParser.SetSQLText(FSQL);
    SetSQL(FParser.SetGroupClause(Value));
}

QString TBUniQuery::MainWhereClause()
{
    FParser.SetSQLText(FSQL);
    const int index = FParser.MainWhereIndex();
    if (index < 0)
        return {};
    int s = 0, e = 0;
    return FParser.WhereClause(index, s, e);
}

void TBUniQuery::SetMainWhereClause(const QString &Value)
{
    FParser.SetSQLText(FSQL);
    SetSQL(FParser.SetMainWhereClause(Value));
}

QString TBUniQuery::PlanClause()
{
    FParser.SetSQLText(FSQL);
    return FParser.GetMainPlan();
}

void TBUniQuery::SetPlanClause(const QString &Value)
{
    FParser.SetSQLText(FSQL);
    SetSQL(FParser.SetMainPlan(Value));
}

QString TBUniQuery::GetWhereClause(int Index)
{
    FParser.SetSQLText(FSQL);
    int s = 0, e = 0;
    return FParser.WhereClause(Index, s, e);
}

void TBUniQuery::SetWhereClause(int Index, const QString &Value)
{
    FParser.SetSQLText(FSQL);
    SetSQL(FParser.SetWhereClause(Index, Value));
}

// ---------------------------------------------------------------------------

int TBUniQuery::RecordCountFromServer()
{
    if (!FUniDirectional && FActive)
        return RecordCount();
    FParser.SetSQLText(FSQL);
    QString countSQL;
    switch (FParser.SQLKind()) {
    case TSQLParser::skSelect:
        countSQL = FParser.RecCountSQLText();
        break;
    case TSQLParser::skUnknown: // VALUES, TABLE
        countSQL = SqlText::CountRowsSQL(FSQL);
        break;
    default:
        // Other statements count themselves: the first column of their first row.
        countSQL = FSQL;
    }
    TBUniQuery counter(FConnection);
    counter.SetUniDirectional(true);
    counter.SetSQL(countSQL);
    for (const TBParam &p : std::as_const(FParams))
        if (TBParam *target = counter.FindParam(p.Name()))
            target->SetValue(p.Value());
    counter.Open();
    return counter.Eof() ? 0 : counter.Fields(0).AsInteger();
}

void TBUniQuery::CheckFastFirstRow()
{
    QString text = FSQL;
    text.remove(QStringLiteral("OPTION (FAST 1)"), Qt::CaseInsensitive);
    if (text != FSQL)
        SetSQL(text);
}

QString TBUniQuery::CheckSQLText(const QString &Text) const
{
    return Text;
}
