/*
 * Tests who owns the bytes in the buffer C functions. CreateBufferFromData copies the bytes, while
 * CreateBufferWithData uses the caller's bytes in place and leaves them to the caller. CloneBuffer
 * gives an independent copy, and zero sizes or null pointers are refused without writing the
 * output handle.
 */
#include "NyBase.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(Buffer, OwnedCopyIsIndependentOfTheSource)
{
    NyByte source[4] = {1, 2, 3, 4};
    NyBuffer buffer = nullptr;
    ASSERT_EQ(NyBase_CreateBufferFromData(source, sizeof source, &buffer), NYBASE_ERR_OK);
    // Changed after creation to show that the buffer holds its own copy of the four bytes.
    source[0] = 9;
    NyByte* data = nullptr;
    uint64_t size = 0;
    ASSERT_EQ(NyBase_GetBufferData(buffer, &data), NYBASE_ERR_OK);
    ASSERT_EQ(NyBase_GetBufferSize(buffer, &size), NYBASE_ERR_OK);
    EXPECT_NE(data, source);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(data[0], 1);
    EXPECT_EQ(NyBase_DestroyBuffer(buffer), NYBASE_ERR_OK);
}

TEST(Buffer, WrappedBytesStayTheCallers)
{
    auto* bytes = new NyByte[3]{5, 6, 7};
    NyBuffer wrapped = nullptr;
    ASSERT_EQ(NyBase_CreateBufferWithData(bytes, 3, &wrapped), NYBASE_ERR_OK);
    NyByte* data = nullptr;
    NyBase_GetBufferData(wrapped, &data);
    // Same address, so the wrapped buffer keeps no copy of its own.
    EXPECT_EQ(data, bytes);

    NyBuffer clone = nullptr;
    // The clone is taken before the caller's bytes are deleted and is read afterwards, so it must
    // own a copy.
    ASSERT_EQ(NyBase_CloneBuffer(wrapped, &clone), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_DestroyBuffer(wrapped), NYBASE_ERR_OK);
    EXPECT_EQ(bytes[2], 7) << "still the caller's";
    delete[] bytes;

    NyBase_GetBufferData(clone, &data);
    EXPECT_EQ(data[0], 5);
    EXPECT_EQ(NyBase_DestroyBuffer(clone), NYBASE_ERR_OK);
}

TEST(Buffer, CreateAllocatesTheSize)
{
    NyBuffer buffer = nullptr;
    ASSERT_EQ(NyBase_CreateBuffer(4096, &buffer), NYBASE_ERR_OK);
    NyByte* data = nullptr;
    NyBase_GetBufferData(buffer, &data);
    // Writing all 4096 bytes checks that the whole requested size is usable, not just reported.
    std::memset(data, 0xAB, 4096);
    uint64_t size = 0;
    NyBase_GetBufferSize(buffer, &size);
    EXPECT_EQ(size, 4096u);
    NyBase_DestroyBuffer(buffer);
}

TEST(Buffer, InvalidArgumentsGiveThree)
{
    NyByte byte = 0;
    NyBuffer buffer = nullptr;
    EXPECT_EQ(NyBase_CreateBuffer(0, &buffer), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CreateBuffer(8, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CreateBufferFromData(nullptr, 1, &buffer), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CreateBufferFromData(&byte, 0, &buffer), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CreateBufferWithData(&byte, 0, &buffer), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CloneBuffer(nullptr, &buffer), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_DestroyBuffer(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetBufferData(nullptr, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetBufferSize(nullptr, nullptr), NYBASE_ERR_INVALIDARG);
    // Every refused create left the handle null.
    EXPECT_EQ(buffer, nullptr);
}

} // namespace
