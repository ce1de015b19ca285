/** @file PrintCommandsTest.cpp  The main window's Print, Print Preview and Print Setup through the
 * dialog seam, printing to PDF: the editor's current text, the page range, cancel and abort, the
 * set-up's margins and orientation on the page, the PDF's title. Then the real print and page
 * set-up dialogs once each. */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "PdfPages.h"
#include "app/Main.h"
#include "platform/qt/Printers.h"

namespace ql {
namespace {

class PrintCommands : public ::testing::Test {
 protected:
  // The settings file is kept in the temporary folder. The responder records each dialog kind and
  // copies the print dialog into Shown before answering. When no answer is set for a kind, it
  // returns IDCANCEL.
  void SetUp() override {
    Application().SetTitle(AppName);
    TForm1::SettingsFileOverride = Dir / "settings.ini";
    Form = std::make_unique<TForm1>();
    Form->FormShow(nullptr);
    Printer.SetOutputFileName(Pdf);
    Printer.SetPaperSize(TPaperSize::A4);
    Form->QuillEditPrint().SetPrinter(&Printer);
    DialogSeam::SetResponder([this](const TDialogRequest& R) {
      Kinds.push_back(R.Kind);
      if (R.Kind == TDialogKind::Print) {
        auto* dlg = dynamic_cast<TPrintDialog*>(R.Form);
        Shown = *dlg;
        if (AnswerPrint) return TDialogAnswer{AnswerPrint(*dlg), {}, 0};
      }
      if (R.Kind == TDialogKind::Modal && AnswerModal) return TDialogAnswer{AnswerModal(R), {}, 0};
      if (R.Kind == TDialogKind::PrinterSetup && AnswerSetup)
        return TDialogAnswer{AnswerSetup(*dynamic_cast<TPrinterSetupDialog*>(R.Form)), {}, 0};
      return TDialogAnswer{IDCANCEL, {}, 0};
    });
  }
  // The responder is cleared before the form is destroyed, so no dialog request can reach a
  // fixture that is being torn down.
  void TearDown() override {
    DialogSeam::SetResponder(nullptr);
    Form.reset();
    TForm1::SettingsFileOverride.clear();
  }
  /// A saved file of Count numbered lines, opened, then its first line changed in the editor.
  void OpenEdited(int Count) {
    std::string text;
    for (int i = 1; i <= Count; ++i) text += "line " + std::to_string(i) + "\n";
    std::string path = Dir / "doc.txt";
    test::WriteAll(path, text);
    Form->CommandLine = {path};
    Form->OpenCommandLineFile();
    ASSERT_EQ(Form->se1->Lines().Count(), Count);
    Form->se1->Lines().Put(0, "EDITED");
  }
  // The answer fills in the range and page numbers as a user would, then confirms with IDOK.
  void Answer(TPrintRange Range, int From = 0, int To = 0) {
    AnswerPrint = [=](TPrintDialog& D) {
      D.PrintRange = Range, D.FromPage = From, D.ToPage = To;
      return IDOK;
    };
  }

  test::TempFolder Dir{"quillet-printcmd"};
  std::string Pdf = Dir / "out.pdf";
  TPrinter Printer;
  std::unique_ptr<TForm1> Form;
  std::vector<TDialogKind> Kinds;
  TPrintDialog Shown;
  std::function<int(TPrintDialog&)> AnswerPrint;
  std::function<int(const TDialogRequest&)> AnswerModal;
  std::function<int(TPrinterSetupDialog&)> AnswerSetup;
};

// With more than one page, the dialog offers page numbers from 1 to the page count, with the whole
// range preselected.
TEST_F(PrintCommands, PrintsTheEditorsTextWithAPageRangeOffered) {
  OpenEdited(150);
  Answer(TPrintRange::prAllPages);
  Form->mnuPrintClick(nullptr);
  int count = static_cast<int>(Form->QuillEditPrint().Pages().size());
  ASSERT_GE(count, 2);
  EXPECT_TRUE(Shown.PageNums);
  EXPECT_EQ(Shown.MinPage, 1);
  EXPECT_EQ(Shown.FromPage, 1);
  EXPECT_EQ(Shown.MaxPage, count);
  EXPECT_EQ(Shown.ToPage, count);
  auto pages = test::PdfPageLines(Pdf);
  ASSERT_EQ(static_cast<int>(pages.size()), count);
  EXPECT_EQ(pages[0][0], "EDITED");
  EXPECT_EQ(pages.back().back(), "line 150");
}

// Page 2 alone is printed. Its first line is index table[1].Line, printed as "line table[1].Line +
// 1". Its last line is the index just before table[2].Line, printed as "line table[2].Line".
TEST_F(PrintCommands, PageRangePrintsThosePagesOnly) {
  OpenEdited(150);
  Answer(TPrintRange::prPageNums, 2, 2);
  Form->mnuPrintClick(nullptr);
  const auto& table = Form->QuillEditPrint().Pages();
  ASSERT_GE(table.size(), 3u);
  auto pages = test::PdfPageLines(Pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].front(), "line " + std::to_string(table[1].Line + 1));
  EXPECT_EQ(pages[0].back(), "line " + std::to_string(table[2].Line));
}

// Ten lines fit one page, so no page range is offered. The first dialog is cancelled, and the
// second asks for a selection when there is none. Both dialogs are shown, but no PDF is written.
TEST_F(PrintCommands, CancelAndSelectionPrintNothing) {
  OpenEdited(10);
  Form->mnuPrintClick(nullptr);
  EXPECT_FALSE(Shown.PageNums);  // one page: nothing to choose
  Answer(TPrintRange::prSelection);
  Form->mnuPrintClick(nullptr);
  EXPECT_EQ(Kinds, (std::vector<TDialogKind>{TDialogKind::Print, TDialogKind::Print}));
  EXPECT_FALSE(std::filesystem::exists(Pdf));
}

// Statuses are begin, page 1, page 2 (aborted) and end, and no file is left.
TEST_F(PrintCommands, AbortThroughTheStatusEvent) {
  OpenEdited(150);
  std::vector<int> statuses;
  Form->QuillEditPrint().OnPrintStatus = [&](TObject*, TQuillPrintStatus S, int Page, bool& Abort) {
    statuses.push_back(S);
    Abort = S == psNewPage && Page == 2;
  };
  Answer(TPrintRange::prAllPages);
  Form->mnuPrintClick(nullptr);
  EXPECT_EQ(statuses, (std::vector<int>{psBegin, psNewPage, psNewPage, psEnd}));
  EXPECT_TRUE(Printer.Aborted());
  EXPECT_FALSE(std::filesystem::exists(Pdf));
}

// Each print click reads the options again. Ignore Colors and unchecked wrapping turn off Colors
// and Wrap, and the gutter's line numbers turn on LineNumbers. The editor's white font colour is
// replaced by clWindowText, and the tab width follows the editor's.
TEST_F(PrintCommands, OptionsComeFromTheMenusAndTheEditor) {
  OpenEdited(3);
  Form->mnuIgnoreColors->SetChecked(true);
  Form->mnuWrapp->SetChecked(false);
  Form->se1->Gutter().SetVisible(true);
  Form->se1->Gutter().SetShowLineNumbers(true);
  TFont f = Form->se1->Font();
  f.Color = clWhite;
  Form->se1->SetFont(f);
  Form->mnuPrintClick(nullptr);
  TQuillEditPrint& p = Form->QuillEditPrint();
  EXPECT_FALSE(p.Colors);
  EXPECT_FALSE(p.Wrap);
  EXPECT_TRUE(p.LineNumbers);
  EXPECT_EQ(p.Font().Color, clWindowText);
  EXPECT_EQ(p.TabWidth, Form->se1->TabWidth());
  Form->mnuIgnoreColors->SetChecked(false);
  Form->mnuWrapp->SetChecked(true);
  Form->mnuPrintClick(nullptr);
  EXPECT_TRUE(p.Colors);
  EXPECT_TRUE(p.Wrap);
}

// The preview paints into a PDF of its own and is then cancelled. Its page text must match the
// printed PDF page for page.
TEST_F(PrintCommands, PreviewPagesAgreeWithThePrint) {
  OpenEdited(150);
  std::string previewPdf = Dir / "preview.pdf";
  AnswerModal = [&](const TDialogRequest& R) {
    EXPECT_EQ(R.Caption, "Print Preview");
    TPrinter preview;
    preview.SetOutputFileName(previewPdf);
    preview.SetPaperSize(TPaperSize::A4);
    dynamic_cast<TPrintPreview*>(R.Form)->PaintPages(preview);
    return IDCANCEL;
  };
  Form->mnuPrintPreviewClick(nullptr);
  Answer(TPrintRange::prAllPages);
  Form->mnuPrintClick(nullptr);
  auto printed = test::PdfPageLines(Pdf);
  ASSERT_GE(printed.size(), 2u);
  EXPECT_EQ(test::PdfPageLines(previewPdf), printed);
}

TEST_F(PrintCommands, PrintSetupMarginsAndOrientationReachThePage) {
  OpenEdited(3);
  Answer(TPrintRange::prAllPages);
  constexpr double kPointsPerMm = 72 / 25.4;
  // Margins in millimetres and the orientation chosen in the dialog; the first line's top
  // left corner in the PDF. The dialog shows what was chosen the time before.
  struct Row {
    double Top, Left;
    bool Landscape;
  };
  Row shown{25, 25, false};
  for (const Row& r : {Row{25, 25, false}, Row{40, 30, false}, Row{60, 12, true}}) {
    SCOPED_TRACE(std::to_string(r.Top) + " " + std::to_string(r.Left));
    AnswerSetup = [&](TPrinterSetupDialog& D) {
      EXPECT_DOUBLE_EQ(D.MarginTop, shown.Top);
      EXPECT_DOUBLE_EQ(D.MarginLeft, shown.Left);
      EXPECT_EQ(D.Landscape, shown.Landscape);
      D.MarginTop = r.Top;
      D.MarginLeft = r.Left;
      D.Landscape = r.Landscape;
      return IDOK;
    };
    Form->mnuPrintSetupClick(nullptr);
    // Shown is updated before the next row's dialog, which must show this row's choice.
    shown = r;
    Form->mnuPrintClick(nullptr);
    test::WordBox first = test::PdfFirstWord(Pdf);
    EXPECT_EQ(first.Word, "EDITED");
    EXPECT_NEAR(first.YMin, r.Top * kPointsPerMm, 2.0);
    EXPECT_NEAR(first.XMin, r.Left * kPointsPerMm, 1.0);
    EXPECT_EQ(first.PageWidth > first.PageHeight, r.Landscape);
    // The header line keeps its place in the top margin.
    EXPECT_DOUBLE_EQ(Form->QuillEditPrint().Margins().Header(), r.Top * 15 / 25);
  }
  // Cancel changes nothing.
  AnswerSetup = [](TPrinterSetupDialog& D) {
    // The cancelled dialog's 5 mm is not applied, so the top margin stays at the last row's 60.
    D.MarginTop = 5;
    return IDCANCEL;
  };
  Form->mnuPrintSetupClick(nullptr);
  EXPECT_DOUBLE_EQ(Form->QuillEditPrint().Margins().Top(), 60);
}

// A saved document titles the PDF with its file name and proposes a PDF of the same name in its
// folder.
TEST_F(PrintCommands, APrintedPdfIsTitledAndProposedBesideTheDocument) {
  OpenEdited(3);
  Answer(TPrintRange::prAllPages);
  Form->mnuPrintClick(nullptr);
  EXPECT_EQ(Shown.Title, "doc.txt");
  EXPECT_EQ(Shown.FileName, Dir / "doc.pdf");
  EXPECT_EQ(test::PdfTitle(Pdf), "doc.txt");
  // An untitled document: its name for the title, and the dialog's own proposal.
  Form = std::make_unique<TForm1>();
  Form->FormShow(nullptr);
  Form->QuillEditPrint().SetPrinter(&Printer);
  Form->se1->SetText("new text");
  Form->mnuPrintClick(nullptr);
  EXPECT_EQ(Shown.Title, "Untitled");
  EXPECT_EQ(Shown.FileName, "");
  EXPECT_EQ(test::PdfTitle(Pdf), "Untitled");
}

// Only one printer set-up request reaches the seam, and with no answer set it is cancelled.
TEST_F(PrintCommands, PrintSetupGoesThroughTheSeam) {
  Form->mnuPrintSetupClick(nullptr);
  EXPECT_EQ(Kinds, std::vector<TDialogKind>{TDialogKind::PrinterSetup});
}

TEST(PrintSetupDialog, TheRealOneShowsTheMarginsAndGivesBackTheChoice) {
  test::TempFolder dir{"quillet-pagesetup"};
  TPrinter printer;
  printer.SetOutputFileName(dir / "out.pdf");
  TPrinterSetupDialog d;
  d.PrinterObject = &printer;
  d.MarginTop = 30;
  d.MarginLeft = 20;
  double shownTop = -1, shownLeft = -1;
  // The timer fires inside Execute's modal loop. Widgets are found by object name, and the unit is
  // switched to millimetres so the values read and set are in millimetres.
  QTimer::singleShot(50, [&] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    auto* unit = dlg->findChild<QComboBox*>("unitCombo");
    auto* top = dlg->findChild<QDoubleSpinBox*>("topMargin");
    auto* left = dlg->findChild<QDoubleSpinBox*>("leftMargin");
    auto* landscape = dlg->findChild<QRadioButton*>("landscape");
    ASSERT_TRUE(unit && top && left && landscape);
    for (int i = 0; i < unit->count(); ++i)
      if (unit->itemData(i).toInt() == QPageLayout::Millimeter) unit->setCurrentIndex(i);
    shownTop = top->value();
    shownLeft = left->value();
    top->setValue(40);
    landscape->click();
    dlg->accept();
  });
  ASSERT_TRUE(d.Execute());
  EXPECT_NEAR(shownTop, 30, 0.1);
  EXPECT_NEAR(shownLeft, 20, 0.1);
  EXPECT_NEAR(d.MarginTop, 40, 0.1);
  EXPECT_NEAR(d.MarginLeft, 20, 0.1);
  EXPECT_TRUE(d.Landscape);
  // The printer keeps its least margins: the print job measures its own from the sheet.
  EXPECT_EQ(printer.QtPrinter()->pageLayout().margins(QPageLayout::Millimeter), QMarginsF());
  EXPECT_EQ(printer.QtPrinter()->pageLayout().orientation(), QPageLayout::Landscape);
}

// Rejecting the real dialog makes Execute false. The file name field and the printer's document
// name have still taken the proposal and the title.
TEST(PrintDialog, TheRealOneProposesTheFileBesideTheDocument) {
  test::TempFolder dir{"quillet-printdialog"};
  TPrinter printer;
  printer.SetOutputFileName(dir / "out.pdf");
  TPrintDialog d;
  d.PrinterObject = &printer;
  d.Title = "doc.txt";
  d.FileName = dir / "doc.pdf";
  QString proposed;
  QTimer::singleShot(50, [&] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    auto* file = dlg->findChild<QLineEdit*>("filename");
    ASSERT_NE(file, nullptr);
    proposed = file->text();
    dlg->reject();
  });
  EXPECT_FALSE(d.Execute());
  EXPECT_EQ(proposed.toStdString(), dir / "doc.pdf");
  EXPECT_EQ(printer.QtPrinter()->docName().toStdString(), "doc.txt");
}

}  // namespace
}  // namespace ql
