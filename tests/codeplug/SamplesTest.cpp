// The shipped demo codeplugs are what the generator makes, and they open.
#include <gtest/gtest.h>

#include "CodeplugFile.h"
#include "FrequencyEncoding.h"
#include "ImageFixtures.h"
#include "Records.h"
#include "SampleCodeplugs.h"

// Each shipped sample file must equal, byte for byte, the generator's image after serialization.
// Read back, it must pass frequency validation, show the expected model and band, and have entries
// in use in four tables.
TEST(Samples, ShippedFilesMatchTheGenerator) {
  const struct {
    const char* name;
    ImageBytes image;
    Model model;
    bool band470;
  } samples[] = {{kSampleV6kFile, makeSampleV6k(), Model::V6k, true},
                 {kSampleV6MFile, makeSampleV6M(), Model::V6M, false}};
  for (const auto& s : samples) {
    const std::string path = std::string(KELTRA_SAMPLES_DIR) + "/" + s.name;
    // A mismatch means the file on disk is out of step with the generator; the message names the
    // command that rewrites the samples.
    EXPECT_EQ(readBytes(path), serializeCodeplug(s.image)) << path << ": re-run keltra-sample-gen samples";
    ImageBytes loaded{};
    ASSERT_EQ(readCodeplugFile(path, loaded), FileStatus::Ok);
    EXPECT_TRUE(ValidateChannelFrequencies(loaded));
    EXPECT_EQ(modelOf(loaded), s.model);
    EXPECT_EQ(isBand470(loaded), s.band470);
    // At least one entry in use in each of these tables, so each sample puts something in every
    // one of them.
    for (RecordTable t : {RecordTable::Calls, RecordTable::RxGroupLists, RecordTable::Channels, RecordTable::ScanLists})
      EXPECT_GT(countInUse(loaded, t), 0);
  }
}
