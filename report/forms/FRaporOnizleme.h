#pragma once

#include "common/Hook.h"
#include "db/SeriBilgileriRaporu.h"
#include "report/PreparedReport.h"
#include "report/ReportJob.h"
#include "ui/FRepoForm.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QToolButton;
class TRaporSayfasi;

// The preview of every printout: loads the design of (section, design name)
// from the design table, binds the caller's datasets by their user names,
// previews, prints, exports, mails and shares it.
class TFRaporOnizleme : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString RaporBolumAdi MEMBER FRaporBolumAdi)
    Q_PROPERTY(QString RaporTasarimAdi MEMBER FRaporTasarimAdi)
    Q_PROPERTY(bool AskForTasarimAdi MEMBER FAskForRaporTasarimAdi)
    Q_PROPERTY(bool SetNilToDetailData MEMBER FSetNilToDetailData)
    Q_PROPERTY(bool PrintWithoutShow MEMBER FPrintWithoutShow)
    Q_PROPERTY(bool UsePrinter MEMBER FUsePrinter)
    Q_PROPERTY(QString PrinterName MEMBER FPrinterName)
    Q_PROPERTY(QDateTime RaporBaslangicTarih MEMBER FRaporBaslangicTarih)
    Q_PROPERTY(QDateTime RaporBitisTarih MEMBER FRaporBitisTarih)
    Q_PROPERTY(QStringList HiddenFieldsList MEMBER FHiddenFieldsList)
    Q_PROPERTY(QStringList VisibleFieldsList MEMBER FVisibleFieldsList)
    Q_PROPERTY(QString RaporBaslik MEMBER FRaporBaslik)
    Q_PROPERTY(bool WhatsappButtonVisible MEMBER FWhatsappButtonVisible)
    Q_PROPERTY(QString PhoneNumber MEMBER FPhoneNumber)
    Q_PROPERTY(QString WhatsappFileName MEMBER FWhatsappFileName)
    // Callers below this library hand their datasets (const QList<TRaporVeriSeti> *,
    // each under its Adi as user name) through the window registry.
    Q_PROPERTY(quintptr DatasetsPointer READ DatasetsPointer WRITE SetDatasetsPointer)
    // Their report variables, by name, the same way.
    Q_PROPERTY(QVariantMap RaporDegiskenleri READ RaporDegiskenleri WRITE SetRaporDegiskenleri)
    Q_PROPERTY(int FormStyle MEMBER FFormStyle)

public:
    using TVariables = QList<std::pair<QString, QVariant>>;

    explicit TFRaporOnizleme(QWidget *aOwner = nullptr);
    ~TFRaporOnizleme() override;

    // One printout: the datasets (at least one) under the user names given
    // (may be fewer); the last one feeds "DetailData1". The caller's pairs
    // come first, then the section and design name.
    static void Execute(QWidget *aOwner, const QString &aRaporBolumAdi, const QString &aRaporTasarimAdi,
                        const QList<TRaporVeriSeti> &aDatasets, const QStringList &aDatasetUserNames,
                        const QVariantList &aPropNamesAndValues = {}, const QStringList *aHiddenFieldsList = nullptr,
                        const QStringList *aVisibleFieldsList = nullptr, const QString &aRaporBaslik = {},
                        const TVariables *aVariables = nullptr, bool aWhatsappButtonVisible = false);

    void SetReportDatasets(const QList<TRaporVeriSeti> &aDatasets, const QStringList &aUserNames);
    void SetVariables(const TVariables &aVariables) { FVariables = aVariables; }
    QVariantMap RaporDegiskenleri() const
    {
        QVariantMap m;
        for (const auto &[ad, deger] : FVariables)
            m.insert(ad, deger);
        return m;
    }
    void SetRaporDegiskenleri(const QVariantMap &aDegiskenler)
    {
        FVariables.clear();
        for (auto it = aDegiskenler.cbegin(); it != aDegiskenler.cend(); ++it)
            FVariables.append({it.key(), it.value()});
    }

    // Loads the design and prepares its pages; false when no such design is
    // stored. A damaged design or missing data raise.
    bool LoadDesign(const QString &aTasarimAdi);
    // Prints the prepared pages: on the named printer without a dialog under
    // UsePrinter, else after the print dialog.
    void Yazdir();
    // The direct print of PrintWithoutShow, without a dialog: on the named
    // printer under UsePrinter, else on the default one. A missing design is named.
    void DogrudanYazdir();

    const TPreparedReport &Report() const { return FReport; }
    // The datasets as the caller handed them, and their user names.
    const QList<TRaporVeriSeti> &Datasets() const { return FDatasets; }
    const QStringList &DatasetUserNames() const { return FUserNames; }
    int CurrentPage() const { return FPage; }
    void ShowPage(int aPage);
    double Zoom() const { return FZoom; }
    void SetZoom(double aZoom);
    // The next page (from the current one on) holding the text; false when none.
    bool Find(const QString &aText);

    // Where the printing goes: tests and set-ups without a print system hand
    // a printer made for a name (a PDF-mode printer); false: no such printer.
    using TYaziciHazirla = std::function<bool(const QString &aPrinterName, QPrinter &aPrinter)>;
    static void SetYaziciHazirla(TYaziciHazirla aHazirla);

    // The toolbar's commands, by the captions of their buttons.
    void ExcelKaydet();
    void TextKaydet();
    void PdfKaydet();
    void MailGonder();
    void WhatsappPaylas();
    void TasarimiDosyayaSakla();
    void TasarimiSil();
    // Writes the shipped design of section.design over the table's; the
    // program's wiring hands in the main data module's stores. False (it has
    // said why) when it was not written; not installed: nothing is written.
    using TVarsayilanTasarim = std::function<bool(const QString &aBolum, const QString &aTasarim)>;
    static inline THook<TVarsayilanTasarim> VarsayilanTasarimYazici;
    void VarsayilanTasarimiGeriYukle();
    // "Tasarım": the designer on the current design (a new one when none is
    // stored), modal; the report is shown again with the design afterwards.
    void TasarimAc();
    // The designer's save: under the current name, or one asked ("Rapor
    // Tasarım" / "Tasarım Adı") on save-as or with AskForTasarimAdi. An empty
    // name, or one that differs from a stored design's only in letter case,
    // is refused with a message; a design another workstation saved since it
    // was read here raises EEntityChangedByOthers. True when stored.
    bool StoreDesign(const QByteArray &aXml, bool aSaveAs);
    // The row version of the design as last read or stored here (0: none).
    int TasarimRowVersion() const { return FRowVersion; }

protected:
    void showEvent(QShowEvent *aEvent) override;
    void HandleFormKey(int &aKey) override;

private:
    quintptr DatasetsPointer() const { return 0; }
    void SetDatasetsPointer(quintptr aPointer);
    void Goster();
    void Bas(bool aDialog);
    TReportJob Job() const;
    QString KayitDosyasi(const QString &aTitle, const QString &aFilter, const QString &aExt);
    void SayfaBilgisi();

    QString FRaporBolumAdi;
    QString FRaporTasarimAdi;
    bool FAskForRaporTasarimAdi = false;
    bool FSetNilToDetailData = false;
    bool FPrintWithoutShow = false;
    bool FUsePrinter = false;
    QString FPrinterName;
    QDateTime FRaporBaslangicTarih;
    QDateTime FRaporBitisTarih;
    QStringList FHiddenFieldsList;
    QStringList FVisibleFieldsList;
    TVariables FVariables;
    QString FRaporBaslik;
    bool FWhatsappButtonVisible = false;
    QString FPhoneNumber;
    QString FWhatsappFileName;
    int FFormStyle = 0;
    QList<TRaporVeriSeti> FDatasets;
    QStringList FUserNames;
    bool FShown = false;

    TPreparedReport FReport;
    int FPage = 0;
    double FZoom = 1.0;
    std::optional<QRectF> FFound;
    QByteArray FTasarimXml; // the stored design last loaded, as stored
    int FRowVersion = 0;

    QScrollArea *FScroll = nullptr;
    TRaporSayfasi *FSayfa = nullptr;
    QLabel *FSayfaBilgisi = nullptr;
    QComboBox *FZoomKutusu = nullptr;
    QLineEdit *FAranan = nullptr;
    QAction *FWhatsapp = nullptr;
    friend class TRaporSayfasi;
};
