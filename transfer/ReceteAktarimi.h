#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <functional>

namespace kalmora::orm {
class ObjectManager;
}

// The transfer's last two steps: this month's prescriptions of the earlier
// program that have no invoice become prescriptions of the new model (lines,
// serials, the patient's cash payment), each migrated line with an incoming
// correction on the opening-stock document (the opening stock counted that
// sale already); then exactly those prescriptions leave the interim copy
// (kalmora_fb), whose rows the history reports show beside the new ones.
// Both raise on any error, so the run aborts and its new database is dropped.
class TReceteAktarimi {
public:
    struct TOrtam {
        QSqlDatabase Db;                           // the run's new database
        kalmora::orm::ObjectManager *Manager = nullptr; // on Db
        int HizliStokFisId = 0;                    // the opening-stock document
        QDate Bugun = QDate::currentDate();        // the window: its month's first day up to it
        std::function<void(const QString &)> Log;
        std::function<void(qint64 aSatir, qint64 aToplam)> Satir; // may raise to stop
        std::function<void(const QString &)> GecerliId; // the old row being migrated
    };

    explicit TReceteAktarimi(TOrtam aOrtam);

    // Creates the interim copy's clean-up functions afresh, then migrates:
    // the prescriptions in sets, each set's lines, serials and cards read in
    // a few statements and its prescriptions saved in one transaction; the
    // stock corrections after them, all in one set.
    void ReceteleriAktar();
    // Deletes the migrated prescriptions (only those) from the interim copy.
    void AktarilanReceteleriSil();

    // Old ids of the prescriptions migrated by ReceteleriAktar.
    const QList<int> &AktarilanReceteler() const { return FAktarilan; }
    void SetAktarilanReceteler(QList<int> aIdler) { FAktarilan = std::move(aIdler); }

    static const QString DuzeltmeAciklamasi; // "Devir Reçeteden Stok Düzeltme"

private:
    struct TCalisma; // what the whole run shares: settings, card maps, corrections, the gauge
    struct TSet;     // one set of prescriptions: its lines, serials and cards

    void FonksiyonlariOlustur();
    void SetiAktar(TCalisma &aCalisma, const QList<QSqlRecord> &aReceteler);
    void ReceteyiAktar(TCalisma &aCalisma, TSet &aSet, const QSqlRecord &aRecete);
    void DuzeltmeleriYaz(TCalisma &aCalisma);

    TOrtam F;
    QList<int> FAktarilan;
};
