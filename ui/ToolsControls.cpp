/*
 * Helpers for windows and controls: they show a control in a modal form of its own, fill a combo
 * with file names, read checked items, find open windows by class and set pictures on labels. A
 * null control, combo or label makes them return without effect. The window searches compare
 * meta-objects, so a subclass of the wanted class matches too. SetUrunResmi falls back on
 * SetNullImage whenever it has no product picture.
 */
#include "ui/ToolsControls.h"

#include "common/ToolsCrypto.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "ui/FRepoForm.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace Tools {

// Borrows aControl: it moves into a form on the stack and goes back to its former parent, size and
// visibility before that form is destroyed. The result is true only when the form was accepted and
// aCheck, if given, agreed.
bool ShowControlForm(QWidget *aControl, const QString &aFormCaption, const QString &aOKCaption,
                     const QString &aCancelCaption, const std::function<bool(QObject *)> &aCheck,
                     bool aButtonsVisible, bool aIsDialog)
{
    if (!aControl)
        return false;
    QWidget *formerParent = aControl->parentWidget();
    const QSize formerSize = aControl->size();
    const bool formerVisible = aControl->isVisible();

    QDialog form(nullptr, aIsDialog ? Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint : Qt::Window);
    form.setWindowTitle(aFormCaption);
    form.setFont(QFont(QStringLiteral("Tahoma")));
    auto *layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (auto *frame = qobject_cast<QFrame *>(aControl))
        frame->setFrameShape(QFrame::NoFrame);
    aControl->setParent(&form);
    layout->addWidget(aControl, 1);
    aControl->show();

    auto *bar = new QWidget(&form);
    bar->setObjectName(QStringLiteral("ButtonBar"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 3, 0, 3);
    barLayout->addStretch();
    auto *ok = new QPushButton(aOKCaption, bar);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setFixedWidth(90);
    ok->setDefault(true);
    ok->setVisible(!aOKCaption.isEmpty());
    auto *cancel = new QPushButton(aCancelCaption, bar);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setFixedWidth(90);
    cancel->setVisible(!aCancelCaption.isEmpty());
    barLayout->addWidget(ok);
    barLayout->addSpacing(5);
    barLayout->addWidget(cancel);
    barLayout->addStretch();
    bar->setVisible(aButtonsVisible);
    layout->addWidget(bar);
    QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &form, &QDialog::reject);
    // The control keeps its former size and a visible button bar adds its height: a 300 by 200
    // control with a bar 30 high opens a 300 by 230 form.
    form.resize(formerSize.width(), formerSize.height() + (aButtonsVisible ? bar->sizeHint().height() : 0));

    bool result = false;
    // When aCheck refuses, the loop runs the same form again with the user's input intact; Cancel
    // or closing the form ends it with false.
    while (form.exec() == QDialog::Accepted) {
        if (!aCheck || aCheck(aControl)) {
            result = true;
            break;
        }
    }
    aControl->hide();
    layout->removeWidget(aControl);
    // Must happen before the form is destroyed: a QWidget deletes its children, and aControl is
    // still the caller's.
    aControl->setParent(formerParent);
    aControl->resize(formerSize);
    // Without a former parent the control would pop up as a window of its own, so it stays hidden.
    aControl->setVisible(formerVisible && formerParent);
    return result;
}

void SetFileCombo(QComboBox *aComboBox, const QString &aFilePath, const QString &aFileExtension,
                  const QString &aDefItem, bool)
{
    if (!aComboBox)
        return;
    const QString extension = aFileExtension.toLower();
    // For these two extensions the list shows whole file names; otherwise the last four characters
    // go, so "rapor.txt" is listed as "rapor".
    const bool wholeName = extension == QLatin1String(".*") || extension == QLatin1String(".fiy");
    const QStringList files =
        QDir(aFilePath).entryList({QLatin1Char('*') + aFileExtension}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        aComboBox->addItem(wholeName ? file : file.left(file.size() - 4));
    // findText gives -1 for a name that is not listed, and the combo then shows no selection.
    if (!aDefItem.isEmpty())
        aComboBox->setCurrentIndex(aComboBox->findText(aDefItem, Qt::MatchExactly));
    else if (aComboBox->count() > 0)
        aComboBox->setCurrentIndex(0);
}

// Joins the first letters of the checked texts, skipping empty ones: "Ankara", "" and "Bursa" give
// "A,B".
QString GetSelectedItemText(const TNorvik_cxEntityCheckComboBox *aCheckComboBox)
{
    QStringList letters;
    if (!aCheckComboBox)
        return {};
    for (int i = 0; i < aCheckComboBox->GetSelectedCount(); ++i) {
        const QString text = aCheckComboBox->GetSelectedItemText(i);
        if (!text.isEmpty())
            letters << text.left(1);
    }
    return letters.join(QLatin1Char(','));
}

QVariantList GetSelectedItemValues(const TNorvik_cxEntityCheckComboBox *aCheckComboBox)
{
    return aCheckComboBox ? aCheckComboBox->GetSelectedItems() : QVariantList();
}

QWidget *FindForm(const QMetaObject *aFormClass)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->metaObject()->inherits(aFormClass))
            continue;
        // Tool windows, popups and tooltips are passed over even when their class matches;
        // FindOpenedForm has no such filter.
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Tool || type == Qt::Popup || type == Qt::ToolTip)
            continue;
        return w;
    }
    return nullptr;
}

QWidget *FindMDIChildOpen(QWidget *aParentForm, const QMetaObject *aMDIChildClass, const QString &aMDICaption)
{
    QMdiArea *area = TFRepoForm::MdiAreaOf(aParentForm);
    if (!area)
        return nullptr;
    const QList<QMdiSubWindow *> children = area->subWindowList(QMdiArea::CreationOrder);
    // Walks from the newest child back, so the one created last wins when several match.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QWidget *child = (*it)->widget();
        if (!child || !child->metaObject()->inherits(aMDIChildClass))
            continue;
        if (aMDICaption.isEmpty() || child->windowTitle() == aMDICaption || (*it)->windowTitle() == aMDICaption)
            return child;
    }
    return nullptr;
}

QWidget *FindOpenedForm(const QMetaObject *aFormClass)
{
    // The active window is tried first, so with several of the class open the caller gets the one
    // in use.
    QWidget *active = QApplication::activeWindow();
    if (active && active->metaObject()->inherits(aFormClass))
        return active;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->metaObject()->inherits(aFormClass))
            return w;
    return nullptr;
}

void SetNullImage(QLabel *aImage, TImageKind aImgKind)
{
    if (!aImage)
        return;
    // Indexed by the enum's value, so the order must follow TImageKind.
    static const char *const names[] = {"Stok.jpg", "Cari.jpg", "Doktor.jpg", "Hasta.jpg"};
    const QString file = TAppManager::GetInstance().DataPath() + QStringLiteral("Resim/")
        + QString::fromLatin1(names[int(aImgKind)]);
    aImage->setPixmap(QFileInfo::exists(file) ? QPixmap(file) : QPixmap());
}

void SetUrunResmi(QLabel *aImage, const QString &aBarkod1)
{
    if (!aImage)
        return;
    const QString dosya = TAppManager::GetInstance().ApplicationProductImagesPath() + aBarkod1 + QStringLiteral(".jpg");
    const QString anahtar = ReadProgramAyarIni(QStringLiteral("UrunResimAnahtari"));
    // A missing barcode, key or file, a failed load and an exception all end at the placeholder
    // below; only a picture that loaded returns early.
    if (!aBarkod1.isEmpty() && !anahtar.isEmpty() && QFileInfo::exists(dosya)) {
        try {
            if (const std::unique_ptr<QBuffer> resim = LoadEncryptedImage(anahtar, dosya)) {
                QPixmap pixmap;
                if (pixmap.loadFromData(resim->data())) {
                    aImage->setPixmap(pixmap);
                    return;
                }
            }
        } catch (const std::exception &) {
            // A damaged picture file shows the placeholder.
        }
    }
    SetNullImage(aImage, ikStok);
}

} // namespace Tools
