#pragma once

#include "db/connection/DBConnection.h"
#include "ui/GridRowSource.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class IProgress;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// What the price-tool windows share: the rows of their lists, their one busy
// state, long work on a worker thread and the folder their files go to.
namespace FiyatAraclari {

// Rows held in memory. A check-box column's toggles stay in the rows, so the
// window reads the marks back from the model.
class TBellekSatirlari : public kalmora::ui::TFixedRowSource {
public:
    TBellekSatirlari(const QStringList &aFields, QList<QVariantList> aRows, const QStringList &aEditable = {});
    QVariantList Post(int aRow, const QVariantList &aValues) override;
};

// Shows aRows in the grid: one column per field with its caption (an empty
// caption hides the column).
void Doldur(kalmora::ui::TNorvik_cxGrid *aGrid, kalmora::ui::TGridModel *aModel, const QStringList &aFields,
            const QStringList &aCaptions, QList<QVariantList> aRows, const QStringList &aEditable = {});

// "Lütfen Bekleyiniz.." with aText, as a warning pop-up.
void BekleyinizUyarisi(const QString &aText);
void Bildir(const QString &aTitle, const QString &aText, unsigned aRgb);
inline constexpr unsigned kBilgiRengi = 0x00587A, kBasariRengi = 0x008040, kUyariRengi = 0xFD5B03;

// The one busy state of a tool window: while a run goes on every action and
// closing are refused with a warning, so nothing starts twice and the window
// never goes from under its run.
class TMesgulDurumu {
public:
    TMesgulDurumu(QString aIslemUyarisi, QString aKapatmaUyarisi)
        : FIslemUyarisi(std::move(aIslemUyarisi)), FKapatmaUyarisi(std::move(aKapatmaUyarisi))
    {
    }
    bool Mesgul() const { return FMesgul; }
    // True when no run goes on; else false, with the warning.
    bool Serbest() const;
    // Runs aIs as the one run (false, with the warning, while another runs).
    // What aIs raises reaches the caller after the state is cleared.
    bool Calistir(const std::function<void()> &aIs);
    // The window's close question: false, with the warning, while busy.
    bool KapanabilirMi() const;

private:
    QString FIslemUyarisi;
    QString FKapatmaUyarisi;
    bool FMesgul = false;
};

// Long work on the program's database in a worker thread on a connection of
// its own, behind the progress window (TDBConnection::RunInWorker).
void Arkaplanda(const QString &aBaslik, const QString &aAciklama, int aMax, bool aDurdurulabilir,
                const TDBConnection::TWorkerJob &aIs);

// The user's data folder, where the tools write their files (made when missing).
QString KullaniciVeriKlasoru();

// The message of the exception being handled ("" for EAbort, which shows nothing).
QString HataMetni(std::exception_ptr aHata);
// Shows what a failed action raised ("Hata"), nothing for a silent abort.
void HatayiGoster(std::exception_ptr aHata);

} // namespace FiyatAraclari
