#pragma once

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QWidget;
class TNorvik_cxTextEdit;

// The search bar of the selection lists, a row added to aSatirlar on the
// page aSayfa: "Arama" with the text (edtSearchText), the search type
// (cbxSearchType: "Başında", "İçinde", "Sonunda", "Eşittir") and "Durum"
// (cbDurum). A list adds its own controls to the row.
struct TAramaCubugu {
    TAramaCubugu(QWidget *aSayfa, QBoxLayout *aSatirlar);

    QHBoxLayout *Satir;
    TNorvik_cxTextEdit *edtSearchText;
    QComboBox *cbxSearchType;
    QComboBox *cbDurum;
};
