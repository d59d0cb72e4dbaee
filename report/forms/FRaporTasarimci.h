#pragma once

#include "db/SeriBilgileriRaporu.h"
#include "report/ReportDesign.h"
#include "ui/FRepoForm.h"

#include <QByteArray>
#include <QPointF>

#include <cmath>

#include <functional>

class QGraphicsScene;
class QGraphicsView;
class QTableWidget;
class QTreeWidget;
class TTasarimSahnesi;

// The report designer: the page of a design on a graphics scene, its bands
// one under the other, their memo, line, frame, picture and barcode objects
// moved and sized on a 1 mm grid; the datasets' fields dragged onto a band
// become memos showing that field; the selected object's or band's
// properties in a table. Saving hands the design's XML to OnSave.
class TFRaporTasarimci : public TFRepoForm {
    Q_OBJECT
public:
    // The drag of a field from the field list: "Dataset.Field".
    static inline const QString KAlanMimeTipi = QStringLiteral("application/x-kalmora-rapor-alani");
    // Scene units per millimetre.
    static constexpr double KOlcek = 4.0;

    explicit TFRaporTasarimci(QWidget *aOwner = nullptr);
    ~TFRaporTasarimci() override;

    // A new design: A4 portrait, margins of 10 mm, no bands.
    static TReportDesign YeniTasarim();
    void SetDesign(const TReportDesign &aDesign);
    const TReportDesign &Design() const { return FDesign; }
    // The fields offered in the field list.
    void SetDatasets(const QList<TRaporVeriSeti> &aDatasets);

    // Stores the design; true when it was stored (the designer then counts
    // as unchanged). aFarkliKaydet: "Farklı Kaydet" (a name is asked).
    std::function<bool(const QByteArray &aXml, bool aFarkliKaydet)> OnSave;

    // --- the commands of the toolbar ------------------------------------------------
    // A band of the type, placed among the others in their printing order;
    // the first master-data band is "DetailData1". Returns its index.
    int BantEkle(TReportBandType aType);
    // An object in the selected band (or the last one) at its top left; its index.
    int NesneEkle(TReportObjectType aType);
    // A field dropped at a scene position: a memo of that field in the band
    // under it; a data band without a dataset takes the field's. False
    // outside every band.
    bool AlanBirak(const QString &aDataset, const QString &aField, const QPointF &aScenePos);
    void SeciliyiSil();
    bool Kaydet();
    bool FarkliKaydet();
    bool Degisti() const { return FDegisti; }

    // Selection: a band (aObject -1) or an object of a band.
    void Sec(int aBand, int aObject);
    int SeciliBant() const { return FBand; }
    int SeciliNesne() const { return FObject; }
    // Moves and sizes an object (millimetres, kept on the 1 mm grid).
    void NesneyiTasi(int aBand, int aObject, double aLeft, double aTop);
    // The scene position (in scene units) of a point of a band, in mm from its top left.
    QPointF BantNoktasi(int aBand, double aLeftMm, double aTopMm) const;
    // Writes a property shown in the property table by its caption.
    void OzellikYaz(const QString &aOzellik, const QString &aDeger);

    QGraphicsScene *Scene() const;
    QTableWidget *PropertyTable() const { return FOzellikler; }
    QTreeWidget *FieldList() const { return FAlanlar; }

    static double Yuvarla(double aMm) { return std::round(aMm); }

protected:
    bool FormCloseQuery() override;

private:
    void Yenile();
    void OzellikleriGoster();
    bool kaydet(bool aFarkli);
    QString YeniAd(const QString &aKok) const;
    void Degistir();

    TReportDesign FDesign;
    int FBand = -1;
    int FObject = -1;
    bool FDegisti = false;
    bool FYenileniyor = false;
    TTasarimSahnesi *FSahne = nullptr;
    QGraphicsView *FGorunum = nullptr;
    QTableWidget *FOzellikler = nullptr;
    QTreeWidget *FAlanlar = nullptr;
    QList<double> FBantUstleri; // scene y of each band's area
    friend class TTasarimSahnesi;
    friend class TTasarimNesnesi;
};
