#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class TFirebirdVeritabani;

// The interim copy of the earlier program's tables: schema kalmora_fb of the
// run's database, filled column for column from the old database. The
// steps of the transfer read only this copy; the database functions keep
// reading some of its tables afterwards as the old program's history.
//
// Values arrive typed through COPY (no file on the way): text exactly as it
// was (separators and line breaks included), exact numerics as their
// decimal text, tiny floating values as they are. As the steps expect, a
// null integer or flag arrives as 0 and a date before 1900 as 1899-12-30.
class TAraVeritabani {
public:
    // Rows per COPY statement.
    static constexpr int PartiBuyuklugu = 50000;

    struct TIlerleme {
        // Before each table: its name, its position (1-based) and the count.
        std::function<void(const QString &aTablo, int aSira, int aTabloSayisi)> Tablo;
        // Rows of the current table copied so far and its row count.
        std::function<void(qint64 aSatir, qint64 aToplam)> Satir;
        // Asked between rows; true stops the copy (Exception "Aktarım durduruldu.").
        std::function<bool()> Durdur;
        // A value whose bytes Windows-1254 lacks were replaced: the old
        // table, the row's first column and the column.
        std::function<void(const QString &aTablo, const QString &aAnahtar, const QString &aKolon)> Degistirildi;
    };

    // Grows kalmora_fb to every table and column the transfer reads
    // (idempotent; columns the database functions created keep their types).
    static void Hazirla(QSqlDatabase &aDb);
    // The interim tables, in name order (as the database folds them).
    static QStringList Tablolar(QSqlDatabase &aDb);
    // Empties every interim table and copies the old rows into it, in one
    // transaction of aDb: a failure leaves the copy as it was. An interim
    // table the old database lacks stays empty. Raises Exception.
    static void Kopyala(TFirebirdVeritabani &aKaynak, QSqlDatabase &aDb, const TIlerleme &aIlerleme = {});
    // Copies one table (inside the caller's transaction); returns its rows.
    static qint64 TabloKopyala(TFirebirdVeritabani &aKaynak, QSqlDatabase &aDb, const QString &aTablo,
                               const TIlerleme &aIlerleme = {});

    // The interim table's name in the old database ("group" → GROUP).
    static QString EskiAdi(const QString &aTablo) { return aTablo.toUpper(); }
    // The SQL name of an interim table or column (always quoted, as folded).
    static QString SqlAdi(const QString &aAd);
};
