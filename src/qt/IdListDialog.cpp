/*
 * Builds the ID list window. A fixed-width left panel holds instructions, a colour box, a name
 * field and a Search button. Beside it is a free-text list with a Clear button, and a status bar
 * runs underneath. Colour choices and name edits reach IdListModel as the user makes them. The
 * pasted list reaches the model only through storeToModel, which Search calls before handing the
 * search to the viewer. syncFromModel writes the model's list, colour and name back into the
 * widgets.
 */
#include "qt/IdListDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "qt/ColorBox.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

// Width of the left panel in pixels; the list on the right takes whatever the window has beyond
// it.
constexpr int kLeftPanelWidth = 325;

QLabel* PanelLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(DesignFont("Comic Sans MS", 16));
  return label;
}

}  // namespace

IdListDialog::IdListDialog(Viewer& viewer, const Host& host, QWidget* parent)
    : DialogView(viewer, viewer.IdList(), parent), fModel(viewer.IdList()) {
  // CustomizeWindowHint drops the default decorations, so the dialog keeps only a title and a
  // close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFont(DesignFont("Tahoma", 11));

  auto* right = new QWidget(this);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->setSpacing(2);
  fList = new QPlainTextEdit(right);
  fList->setLineWrapMode(QPlainTextEdit::NoWrap);
  fList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  fList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  rightColumn->addWidget(fList, 1);
  fClear = new QPushButton("Clear List", right);
  // Without this, Enter typed into the list could press the button instead of starting a new line.
  fClear->setAutoDefault(false);
  auto* strip = new QHBoxLayout;
  strip->setContentsMargins(2, 0, 2, 2);
  strip->addWidget(fClear);
  strip->addStretch(1);
  rightColumn->addLayout(strip);

  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addWidget(createLeftPanel(host));
  row->addWidget(right, 1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(row, 1);
  column->addWidget(new QStatusBar(this));
  resize(426, 288);
  fColorBox->setToolTip("The colour of the track the search makes");
  fName->setToolTip("The name of that track in the temp menu");
  fSearch->setToolTip("Shows every listed gene as one track");
  fList->setToolTip("Gene ids, one a line");
  fClear->setToolTip("Empties the list");

  // activated is emitted only for a choice the user makes, so setCurrentValue in syncFromModel
  // does not echo back into the model.
  connect(fColorBox, &QComboBox::activated, this,
          [this] { fModel.ChooseColour(fColorBox->currentValue()); });
  // textEdited fires only for the user's typing, not for the setText in syncFromModel.
  connect(fName, &QLineEdit::textEdited, this,
          [this](const QString& text) { fModel.SetNameText(text.toStdString()); });
  connect(fSearch, &QPushButton::clicked, this, [this] {
    // The list typed so far is only in the text box, so it is stored into the model before Search
    // runs.
    storeToModel();
    fViewer.Run([this] { fModel.Search(); });
  });
  connect(fClear, &QPushButton::clicked, this, [this] {
    fViewer.Run([this] { fModel.ClearList(); });
    // The text box is refilled from the model's lines after the clear, so it shows exactly what
    // the model holds.
    fList->setPlainText(TextOfLines(fModel.PastedLines()));
  });
}

QWidget* IdListDialog::createLeftPanel(const Host& host) {
  auto* panel = new QWidget(this);
  panel->setFixedWidth(kLeftPanelWidth);
  auto* instructions = PanelLabel(
      "Cut and Paste your list of gene IDs into the editor on the right:\n\nUse one line for each "
      "ID",
      panel);
  instructions->setWordWrap(true);
  fColorBox = new ColorBox(host, panel);
  // The box shrinks to the icon plus room for 7 characters, leaving width for its label in the
  // 325-pixel panel.
  fColorBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  fColorBox->setMinimumContentsLength(7);
  fName = new QLineEdit(panel);
  fSearch = new QPushButton("Search", panel);
  fSearch->setAutoDefault(false);

  // A field that does not fit beside its label goes under it, so that no caption is cut.
  auto* form = new QFormLayout(panel);
  form->setRowWrapPolicy(QFormLayout::WrapLongRows);
  form->setContentsMargins(8, 8, 8, 8);
  form->setVerticalSpacing(10);
  form->setHorizontalSpacing(4);
  form->addRow(instructions);
  form->addRow(PanelLabel("Select Colour: ", panel), fColorBox);
  form->addRow(PanelLabel("List name: ", panel), fName);
  form->addRow(PanelLabel("Find and Display all IDs: ", panel), fSearch);
  return panel;
}

void IdListDialog::syncFromModel() {
  fList->setPlainText(TextOfLines(fModel.PastedLines()));
  fColorBox->setCurrentValue(fModel.ChosenColour());
  fName->setText(QString::fromStdString(fModel.NameText()));
}

void IdListDialog::storeToModel() {
  LineList pasted;
  // SetLines splits the box's text into the line list, which is then moved into the model.
  SetLines(pasted, fList->toPlainText());
  fModel.SetPastedLines(std::move(pasted));
  // Colour and name are stored again as well, so the model matches every field at the moment of
  // the search.
  fModel.ChooseColour(fColorBox->currentValue());
  fModel.SetNameText(fName->text().toStdString());
}

}  // namespace strandelia
