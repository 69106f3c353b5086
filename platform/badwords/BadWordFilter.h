#pragma once
// The bad-word filter: word lists by category, each list the words of every
// language we keep for it, matched as whole words without regard to case.
// The stand-in reads its lists from the content folder:
//   BadWords/<category>.<language>.txt   one word per line, '#' starts a comment
// so a category exists by having a file in some language.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace badwords {

class IBadWordFilter {
 public:
  virtual ~IBadWordFilter() = default;
  virtual std::vector<std::string> Categories() const = 0;
  // Whether a whole word of the text is on the category's list; an unknown
  // category holds no words.
  virtual bool ContainsBadWord(std::string_view text, std::string_view category) const = 0;
  // Over every category.
  bool ContainsAnyBadWord(std::string_view text) const;
};

// Lists given in code (tests) or read from the content folder.
class WordListFilter : public IBadWordFilter {
 public:
  WordListFilter() = default;
  // category -> words
  explicit WordListFilter(const std::map<std::string, std::vector<std::string>>& lists);
  // Every list under `folder` of the content folder (see above). A missing
  // folder gives an empty filter, logged once.
  static std::unique_ptr<WordListFilter> FromResources(std::string_view folder = "BadWords");

  void Add(const std::string& category, std::string_view word);
  std::vector<std::string> Categories() const override;
  bool ContainsBadWord(std::string_view text, std::string_view category) const override;

 private:
  std::map<std::string, std::unordered_set<std::string>, std::less<>> lists_;
};

// Words of a text: runs of letters and digits (any non-ASCII character counts
// as a letter, so umlauts and other scripts stay inside their word), folded to
// lower case for ASCII, Latin-1 and the Latin Extended-A pairs.
std::vector<std::string> SplitWords(std::string_view text);
std::string FoldCase(std::string_view word);

// The process-wide filter: the content folder's lists unless a test set one.
struct BadWordFilter {
  static IBadWordFilter& Get();
  static void Set(std::unique_ptr<IBadWordFilter> filter);
  static void Reset();
};

}  // namespace badwords
