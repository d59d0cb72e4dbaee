#pragma once

// A report statement with its values bound in order, and the pieces its
// WHERE clause is built from. Every caller value becomes a bound parameter;
// column names and expressions are the code's own.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct TRaporSorgu {
    QString Sql;
    QVariantList Params;
    // Planned for each call's values, never by the prepared statement's one
    // plan for any values (which the server takes from the sixth call): for
    // statements whose best plan depends on how many rows a range holds.
    bool DegerlereGorePlanla = false;
};

// Conditions joined with AND.
class TSorguKosullari {
public:
    // A condition with "?" for each of its values, in order.
    void Ekle(const QString &aKosul, const QVariantList &aDegerler = {});
    // aIfade IN (the values); nothing for an empty list.
    void Icinde(const QString &aIfade, const QList<int> &aDegerler);
    // By calendar day, both ends inclusive, as a range the column's index
    // serves: from the start day's 00:00:00.000 to the end day's
    // 23:59:59.999. An invalid (zero) date leaves its end open.
    void GunAraligi(const QString &aKolon, const QDate &aBaslangic, const QDate &aBitis);
    // The same period as a half-open range: from the start day's first
    // instant, before the day after the end day.
    void Donem(const QString &aKolon, const QDate &aBaslangic, const QDate &aBitis);
    // TDurumTipi on a 'T'/'F' column: 1 true, 2 false, anything else no condition.
    void Durum(const QString &aKolon, int aDurumTipi);
    // aIfade >= the start and <= the end; an empty text is not applied.
    void AdAraligi(const QString &aIfade, const QString &aBaslangic, const QString &aBitis);
    // A quantity range typed by the user: a non-empty text restricts
    // aIfade to >= the minimum or <= the maximum. A text that is no number
    // raises Exception ("... Geçerli Bir Sayı Değil").
    void SayiAraligi(const QString &aIfade, const QString &aEnAz, const QString &aEnCok);

    bool Bos() const { return FKosullar.isEmpty(); }
    // " WHERE a AND b", or empty without conditions.
    QString Where() const;
    // "a AND b", or "true" without conditions.
    QString Ve() const;
    const QVariantList &Degerler() const { return FDegerler; }

    // The first instant of a day and the last one (.999), for bounds and for
    // the database functions' period arguments.
    static QDateTime GunBasi(const QDate &aGun) { return QDateTime(aGun, QTime(0, 0)); }
    static QDateTime GunSonu(const QDate &aGun) { return QDateTime(aGun, QTime(23, 59, 59, 999)); }
    // A typed number ("12,5" or "12.5"); raises Exception for anything else.
    static double Sayi(const QString &aMetin);

private:
    QStringList FKosullar;
    QVariantList FDegerler;
};
