// The memory functions that compilers call on their own (to copy, fill and
// compare aggregates, above all without optimisation), for the build that has
// no C library. The string instructions keep each one short.

#ifdef __CET__
#include <cet.h>
#endif

	.text

	.globl	memcpy
	.type	memcpy, @function
memcpy:
	.cfi_startproc
	mov	%rdi, %rax
	mov	%rdx, %rcx
	rep movsb
	ret
	.cfi_endproc
	.size	memcpy, .-memcpy

	.globl	memset
	.type	memset, @function
memset:
	.cfi_startproc
	mov	%rdi, %r8
	mov	%esi, %eax
	mov	%rdx, %rcx
	rep stosb
	mov	%r8, %rax
	ret
	.cfi_endproc
	.size	memset, .-memset

// Forward unless the destination starts inside the source, then backward.
	.globl	memmove
	.type	memmove, @function
memmove:
	.cfi_startproc
	mov	%rdi, %rax
	mov	%rdx, %rcx
	mov	%rdi, %r8
	sub	%rsi, %r8
	cmp	%rdx, %r8		// unsigned dst - src < n: they overlap, dst above
	jb	1f
	rep movsb
	ret
1:	lea	-1(%rdi,%rdx), %rdi
	lea	-1(%rsi,%rdx), %rsi
	std
	rep movsb
	cld				// the ABI wants the direction flag clear
	ret
	.cfi_endproc
	.size	memmove, .-memmove

// The difference of the first unequal bytes, as unsigned chars; 0 if none.
	.globl	memcmp
	.type	memcmp, @function
memcmp:
	.cfi_startproc
	xor	%eax, %eax		// also sets ZF, the answer when n is 0
	mov	%rdx, %rcx
	repe cmpsb
	je	1f
	movzbl	-1(%rdi), %eax
	movzbl	-1(%rsi), %ecx
	sub	%ecx, %eax
1:	ret
	.cfi_endproc
	.size	memcmp, .-memcmp

	.section .note.GNU-stack,"",%progbits
