#pragma once

// What the four card services (account, patient, doctor, institution) share:
// a card's debit and credit, the balance column of their lists, the filters
// and word searches of their browse lists, and the save with the record code
// retried once. Every user text is a bound LIKE pattern with % _ and the
// backslash escaped; names compare upper-cased under the database's Turkish collation.

#include "common/ApplicationConsts.h"
#include "platform/orm/Criteria.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/CariSecimDto.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class TCariBase;
class TKayitNumarasiService;

// A statement with its bound values: what a list runs itself or hands to a
// grid that pages through it with a server cursor.
struct TBrowseSorgu {
    QString Sql;
    QVariantList Params;
};

namespace CariKartSorgu {

// A date given to the balance queries: neither invalid nor the empty date.
bool TarihVar(const QDateTime &aTarih);

// The criteria condition: aProperty contains (starts with) aText, without regard to case.
kalmora::orm::Condition Iceren(const QString &aProperty, const QString &aText);
kalmora::orm::Condition Baslayan(const QString &aProperty, const QString &aText);
// The criteria's row of the lowest id (none: nullptr).
template <class C>
auto Ilki(C aCriteria)
{
    return aCriteria.OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}
// A person's criteria (patients, doctors) in the lists' order: first name,
// surname, id.
template <class C>
C AdSirasi(C aCriteria)
{
    return aCriteria.OrderBy(QStringLiteral("Adi")).OrderBy(QStringLiteral("Soyadi")).OrderBy(QStringLiteral("Id"));
}

// Sums of BORC and ALACAK of the card's ledger. Only with both dates are
// the movements limited to those days (whole days, both ends included).
// aYuvarla rounds the undated sums to 2 decimals in the query.
void GetBorcAlacak(kalmora::orm::ObjectManager &aManager, int aCariId, double &aBorc, double &aAlacak,
                   const QDateTime &aBasTar, const QDateTime &aBitTar, bool aYuvarla);

// The balance column of the lists: the sum of FARK of the card's movements.
QString BakiyeIfadesi(const QString &aIdColumn);

// "T": active cards; any other non-empty value: passive ones; empty: both.
void DurumFiltresi(QString &aSql, QVariantList &aParams, const QString &aDurumColumn, const QString &aDurumTipi);

// "upper(col) LIKE upper(?)" with the text's pattern bound.
QString Kosul(const QString &aColumn, const QString &aText, TEntitySearchType aSearchType, QVariantList &aParams);
QString Icerir(const QString &aColumn, const QString &aText, QVariantList &aParams);

// The text's words, split at the separator, trimmed, empty ones left out.
QStringList Kelimeler(const QString &aText, QChar aSeparator);

QList<kalmora::orm::ResultRow> Satirlar(kalmora::orm::ObjectManager &aManager, const TBrowseSorgu &aSorgu);
// A selection list: the statement's rows, each made an entry by aGirdi,
// after the entries of aOnceki when given (the list of all parties gathers
// the kinds there); the whole list is returned.
TCariSecimDtoList SecimListesi(kalmora::orm::ObjectManager &aManager, const TBrowseSorgu &aSorgu,
                               TCariSecimDtoList *aOnceki,
                               const std::function<TCariSecimDto(const kalmora::orm::ResultRow &)> &aGirdi);
// Every passive card of the kind whose table is aKartTablosu (CARI, HASTA,
// DOKTOR, KURUM) made active.
void TumunuAktifYap(kalmora::orm::ObjectManager &aManager, const QString &aKartTablosu);

// Runs aSave (the generic save) for a card with a record code. When it
// fails on a duplicate (EEntityAlreadyExist) it is run once more, a new card
// first taking a fresh code of aAnahtar; the second failure goes to the
// caller. A new card's series advances after the save.
void KodluKaydet(TCariBase *aEntity, TKayitNumarasiService &aNumaralar, const QString &aAnahtar,
                 const std::function<void()> &aSave);

} // namespace CariKartSorgu
