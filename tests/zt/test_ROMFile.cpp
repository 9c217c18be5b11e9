/*
 * Checks a read-only file view over bytes the caller owns. The first test reads from one view and
 * tries to write to it, so its later checks depend on the position left by the earlier calls. The
 * others cover a view without data, file kinds that expose no direct data address, and destruction
 * through the base class.
 */
#include "zt/Zt_MemoryFile.h"
#include "zt/Zt_PlatformFile.h"
#include "zt/Zt_ROMFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

TEST(ZtROMFile, ReadsConstantBytesInPlaceAndRefusesWrites)
{
    static const unsigned char s_aucData[6] = {0x00, 0x00, 0x01, 0x02, 'x', 'y'};
    Zt_ROMFile kFile(s_aucData, sizeof(s_aucData));

    EXPECT_EQ(static_cast<void const*>(s_aucData), kFile.GetConstantData());
    EXPECT_EQ(6u, kFile.GetFilesize());
    unsigned int uiValue = 0;
    // One 32-bit value is four bytes, and a little-endian host reads 00 00 01 02 as 0x02010000.
    EXPECT_EQ(4u, kFile.Read32(&uiValue, 1));
    EXPECT_EQ(0x02010000u, uiValue);

    unsigned char aucBytes[2] = {'a', 'b'};
    EXPECT_EQ(0u, kFile.Write8(aucBytes, 2));
    EXPECT_EQ(+Zt_File::cuiErrorNotWritable, kFile.GetLastError());
    EXPECT_EQ('x', s_aucData[4]);

    unsigned char aucRest[2] = {0, 0};
    // The refused write left the position at 4, so these two bytes are 'x' and 'y'.
    EXPECT_EQ(2u, kFile.Read8(aucRest, 2));
    EXPECT_EQ('y', aucRest[1]);
    // The data address does not move with the read position.
    EXPECT_EQ(static_cast<void const*>(s_aucData), kFile.GetConstantData());
}

TEST(ZtROMFile, EmptyViewIsNotOpenAndHasNoData)
{
    static const unsigned char s_aucData[1] = {1};
    Zt_ROMFile kEmpty(s_aucData, 0);
    EXPECT_EQ(0u, kEmpty.GetMode());
    EXPECT_EQ(+Zt_File::cuiErrorNotOpen, kEmpty.GetLastError());
    EXPECT_EQ(nullptr, kEmpty.GetConstantData());

    Zt_ROMFile kNull(nullptr, 4);
    EXPECT_EQ(nullptr, kNull.GetConstantData());
}

TEST(ZtROMFile, OtherFilesHaveNoConstantData)
{
    unsigned char aucData[4] = {1, 2, 3, 4};
    Zt_MemoryFile kMemory(aucData, sizeof(aucData), Zt_File::cuiModeRead);
    EXPECT_EQ(nullptr, kMemory.GetConstantData());

    const std::string kPath = testing::TempDir() + "tamsel_rom_" + std::to_string(getpid());
    Zt_PlatformFile kPlatform(kPath.c_str(), Zt_File::cuiModeWrite);
    EXPECT_NE(0u, kPlatform.GetMode());
    EXPECT_EQ(nullptr, kPlatform.GetConstantData());
    std::remove(kPath.c_str());
}

TEST(ZtROMFile, DeletingThroughTheBaseLeavesTheBytes)
{
    // The array lives on the stack, so the file must not free it when deleted through the base
    // pointer.
    unsigned char aucData[3] = {7, 8, 9};
    Zt_File* pkFile = new Zt_ROMFile(aucData, sizeof(aucData));
    EXPECT_EQ(static_cast<void const*>(aucData), pkFile->GetConstantData());
    delete pkFile;
    EXPECT_EQ(9, aucData[2]);
}
