/** @file PrintCommandsTest.cpp  The main window's Print, Print Preview and Print Setup through the
 * dialog seam, printing to PDF: the editor's current text, the page range, cancel and abort. */
#include <gtest/gtest.h>

#include <functional>

#include "PdfPages.h"
#include "app/Main.h"
#include "platform/qt/Printers.h"

namespace ql {
namespace {

class PrintCommands : public ::testing::Test {
 protected:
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
      return TDialogAnswer{IDCANCEL, {}, 0};
    });
  }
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
};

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

TEST_F(PrintCommands, CancelAndSelectionPrintNothing) {
  OpenEdited(10);
  Form->mnuPrintClick(nullptr);
  EXPECT_FALSE(Shown.PageNums);  // one page: nothing to choose
  Answer(TPrintRange::prSelection);
  Form->mnuPrintClick(nullptr);
  EXPECT_EQ(Kinds, (std::vector<TDialogKind>{TDialogKind::Print, TDialogKind::Print}));
  EXPECT_FALSE(std::filesystem::exists(Pdf));
}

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

TEST_F(PrintCommands, PrintSetupGoesThroughTheSeam) {
  Form->mnuPrintSetupClick(nullptr);
  EXPECT_EQ(Kinds, std::vector<TDialogKind>{TDialogKind::PrinterSetup});
}

}  // namespace
}  // namespace ql
