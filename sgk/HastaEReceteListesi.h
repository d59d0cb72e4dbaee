#pragma once

#include <QDate>
#include <QList>
#include <QString>

// One entry of a patient's dated lists (e-prescription numbers, receivers' identity numbers).
struct TInfoDto {
    QString Data;
    QDate Tarih; // invalid: no date
};

// The stored form of those lists: one entry a line, the value, "|" and the
// date as dd.MM.yyyy.
class THastaEReceteListesi {
public:
    // A line without "|" keeps its whole text as the value, without a date.
    static QList<TInfoDto> Oku(const QString &aDetails);
    static QString Yaz(const QList<TInfoDto> &aSatirlar);
};
